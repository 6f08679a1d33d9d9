#include "game/content/sandbox_hud.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/on_screen_touch_pad.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/content/ui_sprites.h"

namespace {

using gw::GameObject;
using gw::RectLayout;
using gw::Vec2;

constexpr gw::Color kControlFill{0.08f, 0.1f, 0.14f, 0.55f};
constexpr gw::Color kKnobFill{0.9f, 0.92f, 0.95f, 0.7f};
constexpr gw::Color kLabel{0.96f, 0.97f, 1, 1};
constexpr float kLabelSize = 34;
// The look pad's travel in canvas units turns into degrees per frame.
constexpr float kLookSensitivity = 0.15f;

// A widget placed by its centre relative to a corner (or edge) of the screen.
RectLayout at(Vec2 anchor, Vec2 offset, Vec2 size) { return {anchor, anchor, {0.5f, 0.5f}, offset, size}; }

GameObject& panel(const char* name, gw::Canvas& canvas) {
  return gw::createWidget(name, &canvas.transform(), RectLayout::stretch());
}

void addLabel(GameObject& widget, const std::string& text, float size = kLabelSize) {
  GameObject& label = gw::createWidget("Label", &widget.transform(), RectLayout::stretch());
  auto* caption = label.addComponent<gw::Text>();
  caption->setText(text);
  caption->setFontSize(size);
  caption->setColor(kLabel);
  caption->setAlignment(gw::TextAnchor::MiddleCenter);
  caption->setRaycastTarget(false);
}

// Holds the virtual button `name` while a finger rests on it. The object carries the button's
// name, so input scripts can press it with `press ui NAME`.
void holdButton(GameObject& parent, const char* name, const std::string& label, RectLayout layout, bool round = true) {
  GameObject& widget = gw::createWidget(name, &parent.transform(), layout);
  auto* image = widget.addComponent<gw::Image>();
  image->setColor(kControlFill);
  if (round) image->setSprite(discSprite());
  widget.addComponent<gw::OnScreenButton>(name);
  addLabel(widget, label);
}

gw::Button& clickButton(GameObject& parent, const char* name, const std::string& label, RectLayout layout) {
  GameObject& widget = gw::createWidget(name, &parent.transform(), layout);
  widget.addComponent<gw::Image>()->setColor(kControlFill);
  auto* button = widget.addComponent<gw::Button>();
  addLabel(widget, label);
  return *button;
}

// Drawn first, so every other control lies above it and takes the touches that land on it.
void addLookPad(GameObject& controls) {
  GameObject& pad = gw::createWidget("LookPad", &controls.transform(), {{0.35f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
  pad.addComponent<gw::Image>()->setColor({0, 0, 0, 0});
  // Sideways travel turns (CamY), up and down tilts (CamX).
  pad.addComponent<gw::OnScreenTouchPad>("CamY", "CamX")->setSensitivity(kLookSensitivity);
}

void addStick(GameObject& controls) {
  constexpr float kSide = 300;
  GameObject& stick = gw::createWidget("MoveStick", &controls.transform(), at({0, 0}, {250, 250}, {kSide, kSide}));
  auto* base = stick.addComponent<gw::Image>();
  base->setColor(kControlFill);
  base->setSprite(discSprite());
  GameObject& knob = gw::createWidget("Knob", &stick.transform(), at({0.5f, 0.5f}, {}, {130, 130}));
  auto* knobImage = knob.addComponent<gw::Image>();
  knobImage->setColor(kKnobFill);
  knobImage->setSprite(discSprite());
  knobImage->setRaycastTarget(false);
  auto* control = stick.addComponent<gw::OnScreenStick>("MoveH", "MoveV");
  control->setMovementRange(kSide / 2 - 30);
  control->setKnob(knob.getComponent<gw::RectTransform>());
}

GameObject& addCrosshair(gw::Canvas& canvas) {
  GameObject& cross = gw::createWidget("Crosshair", &canvas.transform(), at({0.5f, 0.5f}, {}, {36, 36}));
  for (const Vec2 size : {Vec2{36, 4}, Vec2{4, 36}}) {
    GameObject& bar = gw::createWidget("Bar", &cross.transform(), at({0.5f, 0.5f}, {}, size));
    auto* image = bar.addComponent<gw::Image>();
    image->setColor({1, 1, 1, 0.85f});
    image->setRaycastTarget(false);
  }
  return cross;
}

}  // namespace

SandboxHud buildSandboxHud() {
  gw::Canvas& canvas = gw::createCanvas("HUD");
  canvas.setMatchWidthOrHeight(1);
  SandboxHud hud;
  hud.canvas = &canvas;

  GameObject& walking = panel("PlayerControls", canvas);
  addLookPad(walking);
  addStick(walking);
  holdButton(walking, "Use", "Use", at({1, 0}, {-170, 170}, {210, 210}));
  holdButton(walking, "Jump", "Jump", at({1, 0}, {-410, 115}, {170, 170}));
  holdButton(walking, "Grab", "Grab", at({1, 0}, {-170, 410}, {160, 160}));
  hud.playerControls = &walking;

  GameObject& buildAndConnect = panel("BuildConnectControls", canvas);
  holdButton(buildAndConnect, "SwitchRotation", "Rotate", at({1, 0}, {-400, 335}, {160, 160}));
  hud.buildAndConnectControls = &buildAndConnect;

  GameObject& buildExpand = panel("BuildExpandControls", canvas);
  holdButton(buildExpand, "Remove", "Remove", at({1, 0}, {-630, 115}, {170, 170}));
  hud.buildExpandControls = &buildExpand;

  GameObject& lift = panel("LiftControls", canvas);
  holdButton(lift, "LiftUp", "Lift ▲", at({0, 0.5f}, {110, 220}, {170, 150}), false);
  holdButton(lift, "LiftDown", "Lift ▼", at({0, 0.5f}, {110, 50}, {170, 150}), false);
  
  lift.setActive(false);
  hud.liftControls = &lift;

  hud.crosshair = &addCrosshair(canvas);
  hud.helpButton = &clickButton(canvas.gameObject(), "HelpButton", "?", at({1, 1}, {-75, -75}, {100, 100}));
  hud.adButton = &clickButton(canvas.gameObject(), "AdButton", "Ad", at({1, 1}, {-190, -75}, {100, 100}));
  return hud;
}
