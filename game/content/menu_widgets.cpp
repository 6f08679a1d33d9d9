/*
 * Builds the widgets that menus are laid out from, each created under a parent and returned for
 * the caller to wire up. The row arithmetic is shared: `menuRow` places a row, `menuHeading` uses
 * the row above row 0, and `menuWindowHeight` gives a height that fits both. Clicks land on the
 * widget carrying the button or toggle, because the parts drawn on top of it do not take the
 * pointer.
 */
#include "game/content/menu_widgets.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widget_factory.h"
#include "game/content/panel_parts.h"
#include "game/content/pause_menu.h"

namespace {

using gw::RectLayout;
using gw::Vec2;

constexpr gw::Color kButtonColor{0.22f, 0.42f, 0.72f, 1};
constexpr float kBarThickness = 8;

RectLayout centred(Vec2 offset, Vec2 size) { return RectLayout::centredAt({0.5f, 0.5f}, offset, size); }

}  // namespace

gw::Canvas& menuCanvas(const std::string& name, int sortingOrder) {
  gw::Canvas& canvas = gw::createCanvas(name);
  canvas.setScreenMatch(gw::ScreenMatch::Expand);
  canvas.setSortingOrder(sortingOrder);
  return canvas;
}

gw::GameObject& menuWindow(const std::string& name, gw::Transform& parent, Vec2 size, bool hidden) {
  gw::GameObject& window = imageWidget(name, parent, centred({}, size), kPanelColor).gameObject();
  if (hidden) window.setActive(false);
  return window;
}

// Reacts to `kPauseButton` as well as to the close button, so `closeButton` must already exist and
// carry whatever closing should do.
void standOverTheGame(gw::GameObject& window, gw::Button& closeButton) {
  window.addComponent<gw::ModalWindow>(gw::ModalWindowDef{.closingNames = {PauseMenu::kPauseButton}})
      ->setCloseButton(&closeButton);
}

// Anchored to the window's top left corner, with offsets going down as negative y. With padding
// 28, height 84 and gap 14, row 0 starts 28 + 98 = 126 units down, and row -1 starts at 28, where
// the heading goes.
RectLayout menuRow(int row, float left, float width) {
  const float top = kMenuPadding + (kMenuRowHeight + kMenuRowGap) * static_cast<float>(row + 1);
  return {{0, 1}, {0, 1}, {0, 1}, {left, -top}, {width, kMenuRowHeight}};
}

// The `rows + 1` counts the heading, and the last row's gap is taken off again. For 5 rows that is
// 56 + 98 * 6 - 14 = 630: row 4 ends at 518 + 84 = 602, leaving the bottom padding of 28.
float menuWindowHeight(int rows) {
  return 2 * kMenuPadding + (kMenuRowHeight + kMenuRowGap) * static_cast<float>(rows + 1) - kMenuRowGap;
}

gw::Text& menuHeading(gw::GameObject& window, float windowWidth, const std::string& key, float fontSize) {
  return localizedLabelWidget("Heading", window.transform(), menuRow(-1, kMenuPadding, windowWidth - 2 * kMenuPadding),
                              fontSize, key);
}

gw::Button& menuButton(const std::string& name, gw::Transform& parent, const RectLayout& layout,
                       const std::string& labelKey) {
  gw::Image& back = imageWidget(name, parent, layout, kButtonColor);
  localizedLabelWidget("Label", back.transform(), RectLayout::stretch(), kMenuFontSize, labelKey);
  return *back.gameObject().addComponent<gw::Button>();
}

gw::Toggle& menuToggle(const std::string& name, gw::Transform& parent, const RectLayout& layout,
                       const std::string& labelKey) {
  gw::GameObject& row = gw::createWidget(name, &parent, layout);
  // The whole row takes the click; only its box shows the state.
  row.addComponent<gw::Image>()->setColor({0, 0, 0, 0});
  const float side = kMenuRowHeight - 16;
  gw::Image& box =
      imageWidget("Box", row.transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {side, side}}, kEntryColor);
  box.setRaycastTarget(false);
  gw::Image& mark = imageWidget("Mark", box.transform(), insetLayout(14), kHighlightColor);
  mark.setRaycastTarget(false);
  // The box spans 8 to 76, so the caption starts at 92 and its width is cut by the same 92 to end
  // at the row's right edge.
  localizedLabelWidget("Label", row.transform(), {{0, 0}, {1, 1}, {0, 0.5f}, {side + 24, 0}, {-(side + 24), 0}},
                       kMenuFontSize, labelKey)
      .setAlignment(gw::TextAnchor::MiddleLeft);
  auto* toggle = row.addComponent<gw::Toggle>();
  toggle->setGraphic(&mark);
  return *toggle;
}

gw::Button& stepButton(const std::string& name, gw::Transform& parent, const RectLayout& layout, bool more) {
  gw::Image& back = imageWidget(name, parent, layout, kButtonColor);
  // Read from `sizeDelta`, so the layout needs a fixed height rather than a stretched one. A
  // button 84 high gets bars 42 long.
  const float length = layout.sizeDelta.y * 0.5f;
  const auto bar = [&](Vec2 size) {
    imageWidget("Bar", back.transform(), centred({}, size), kLabelColor).setRaycastTarget(false);
  };
  bar({length, kBarThickness});
  if (more) bar({kBarThickness, length});
  return *back.gameObject().addComponent<gw::Button>();
}
