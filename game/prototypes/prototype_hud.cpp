/*
 * Puts together the canvas a prototype scene shows: addHud creates it, hangs a MenuReturn on it,
 * then adds the legend and the menu button. Escape, polled by MenuReturn in update, and a click on
 * the button both end in the static backToMenu. Labels are given no text here, only a localization
 * key handed to their UILocalization.
 */
#include "game/prototypes/prototype_hud.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/localization/ui_localization.h"

void MenuReturn::backToMenu() { gw::World::current().loadScene(kMenuBuildIndex); }

void MenuReturn::update() {
  if (gw::Input::keyDown(gw::KeyCode::Escape)) backToMenu();
}

namespace prototype_hud {
namespace {

constexpr float kLineHeight = 40;
constexpr float kLegendWidth = 1100;
constexpr float kMargin = 24;

}  // namespace

gw::Text& addLabel(gw::GameObject& parent, const std::string& name, const std::string& key,
                   const gw::RectLayout& layout, float size) {
  gw::GameObject& label = gw::createWidget(name, &parent.transform(), layout);
  auto* t = label.addComponent<gw::Text>();
  t->setFontSize(size);
  // Without this a label lying on a button would catch the press meant for the button.
  t->setRaycastTarget(false);
  label.addComponent<UILocalization>()->Key = key;
  return *t;
}

namespace {

void addLegend(gw::Canvas& canvas, const std::string& title, const std::vector<std::string>& keys) {
  // One line more than there are keys, for the title, and a margin above and below: four keys give
  // 5 x 40 + 48 = 248.
  const float height = kLineHeight * static_cast<float>(keys.size() + 1) + 2 * kMargin;
  gw::GameObject& panel = gw::createWidget("Legend", &canvas.transform(),
                                           {{0, 1}, {0, 1}, {0, 1}, {kMargin, -kMargin}, {kLegendWidth, height}});
  auto* background = panel.addComponent<gw::Image>();
  background->setColor({0.08f, 0.1f, 0.14f, 0.75f});
  background->setRaycastTarget(false);
  const auto line = [&](int i) {
    return gw::RectLayout{
        {0, 1}, {1, 1}, {0, 1}, {kMargin, -kMargin - kLineHeight * static_cast<float>(i)}, {-2 * kMargin, kLineHeight}};
  };
  addLabel(panel, "Title", title, line(0), 34).setColor({1, 0.85f, 0.4f, 1});
  for (std::size_t i = 0; i < keys.size(); ++i) addLabel(panel, "Key", keys[i], line(static_cast<int>(i) + 1), 28);
}

void addMenuButton(gw::Canvas& canvas) {
  gw::GameObject& button =
      gw::createWidget(kMenuButtonName, &canvas.transform(), {{1, 1}, {1, 1}, {1, 1}, {-kMargin, -kMargin}, {220, 80}});
  button.addComponent<gw::Image>()->setColor({0.25f, 0.5f, 0.85f, 1});
  // The listener is a static function, so it depends on no MenuReturn instance.
  button.addComponent<gw::Button>()->onClick().addListener(&MenuReturn::backToMenu);
  addLabel(button, "Label", "proto_menu", gw::RectLayout::stretch(), 34).setAlignment(gw::TextAnchor::MiddleCenter);
}

}  // namespace

gw::Canvas& addHud(const std::string& titleKey, const std::vector<std::string>& lineKeys) {
  gw::Canvas& canvas = gw::createCanvas("Prototype HUD");
  canvas.gameObject().addComponent<MenuReturn>();
  addLegend(canvas, titleKey, lineKeys);
  addMenuButton(canvas);
  return canvas;
}

}  // namespace prototype_hud
