#include "game/content/mechanism_panels.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widget_factory.h"
#include "game/content/field_scroll.h"
#include "game/content/panel_parts.h"
#include "game/mechanisms/ui_drive_config.h"
#include "game/mechanisms/ui_seat_controls.h"
#include "game/player/player_controller.h"

namespace {

using gw::GameObject;
using gw::RectLayout;
using gw::Vec2;

constexpr gw::Color kAccent{0.27f, 0.69f, 0.88f, 1};
constexpr gw::Color kControlFill{0.08f, 0.1f, 0.14f, 0.6f};
constexpr gw::Color kOverlayFill{0.95f, 0.75f, 0.2f, 0.35f};
constexpr float kTextSize = 40;
constexpr float kTitleSize = 48;
constexpr float kControlLabelSize = 32;
constexpr Vec2 kControlSize{330, 190};
// Words that are long in one language shrink to fit their box, down to this size.
constexpr float kSmallestTextSize = 24;

constexpr auto at = &RectLayout::centredAt;

// A hierarchy built hidden, so that its components first wake when it is shown complete.
GameObject& hiddenPanel(const char* name, gw::Transform& parent, const RectLayout& layout) {
  GameObject& root = imageWidget(name, parent, layout, kPanelColor).gameObject();
  root.setActive(false);
  return root;
}

// A button showing a symbol the same in every language.
gw::Button& button(GameObject& parent, const char* name, const std::string& symbol, RectLayout layout) {
  // The image is the surface that takes the press and carries the Button. Its label ignores
  // pointer hits, so a press on the symbol still reaches the button.
  gw::Image& face = imageWidget(name, parent.transform(), layout, kEntryColor);
  labelWidget("Label", face.transform(), RectLayout::stretch(), kTextSize, symbol);
  return *face.gameObject().addComponent<gw::Button>();
}

// A button with a word, from the localization table under `labelKey`.
gw::Button& textButton(GameObject& parent, const char* name, const std::string& labelKey, RectLayout layout) {
  gw::Image& face = imageWidget(name, parent.transform(), layout, kEntryColor);
  localizedLabelWidget("Label", face.transform(), RectLayout::stretch(), kTextSize, labelKey);
  return *face.gameObject().addComponent<gw::Button>();
}

// The power row of both windows: a caption, the value and a slider of 0..kPowerSliderMax.
void addPowerRow(GameObject& window, uiDriveConfig& config, float y) {
  gw::Text& caption = localizedLabelWidget("PowerCaption", window.transform(), at({0, 1}, {130, y}, {200, 60}),
                                           kTextSize, "config_power");
  caption.setAlignment(gw::TextAnchor::MiddleLeft);
  caption.setMinFontSize(kSmallestTextSize);
  config.t_power = &labelWidget("PowerValue", window.transform(), at({1, 1}, {-90, y}, {140, 60}), kTextSize);
  config.t_power->setAlignment(gw::TextAnchor::MiddleRight);
  gw::Image& track = imageWidget("PowerSlider", window.transform(), at({0.5f, 1}, {30, y}, {380, 44}), kEntryColor);
  auto* slider = track.gameObject().addComponent<gw::Slider>();
  gw::Image& fill = imageWidget("Fill", track.transform(), RectLayout::stretch(), kAccent);
  gw::Image& handle = imageWidget("Handle", track.transform(), {.sizeDelta = {56, 56}}, kLabelColor, discSprite());
  fill.setRaycastTarget(false);
  handle.setRaycastTarget(false);
  slider->setMaxValue(kPowerSliderMax);
  slider->setWholeNumbers(true);
  slider->setFillRect(fill.gameObject().getComponent<gw::RectTransform>());
  slider->setHandleRect(handle.gameObject().getComponent<gw::RectTransform>());
  config.s_power = slider;
}

// A hidden window with its title, its power row and its close button, and its component.
template <class Config>
Config& configWindow(const char* name, const char* titleKey, gw::Transform& parent, Vec2 size) {
  GameObject& window = hiddenPanel(name, parent, at({0.5f, 0.5f}, {}, size));
  auto* config = window.addComponent<Config>();
  localizedLabelWidget("Title", window.transform(), at({0.5f, 1}, {0, -50}, {size.x - 200, 70}), kTitleSize, titleKey)
      .setMinFontSize(kSmallestTextSize);
  addPowerRow(window, *config, -170);
  gw::Button& close = button(window, "Close", "✕", at({1, 1}, {-55, -50}, {80, 80}));
  close.onClick().addListener(static_cast<uiDriveConfig*>(config), &uiDriveConfig::Close);
  window.addComponent<gw::ModalWindow>()->setCloseButton(&close);
  return *config;
}

// The swing: a dial filled over the angle with its value in the middle, between - and +.
void addAngleRow(uiRotatorConfig& rotator, float y) {
  GameObject& window = rotator.gameObject();
  // The dial has a radius of 110, and the step buttons' inner edges lie 230 - 60 = 170 from the
  // centre, which leaves 60 units free on each side.
  gw::Image& dial =
      imageWidget("AngleDial", window.transform(), at({0.5f, 1}, {0, y}, {220, 220}), kEntryColor, discSprite());
  dial.setRaycastTarget(false);
  // The indicator is the same disc in the accent colour, laid exactly over the dial. Its radial
  // fill starts at the top, so a partial fill shows as a sector of the dial.
  gw::Image& fill = imageWidget("AngleIndicator", dial.transform(), RectLayout::stretch(), kAccent, discSprite());
  fill.setFillMethod(gw::FillMethod::Radial360);
  fill.setFillOrigin(gw::FillOrigin::Top);
  fill.setRaycastTarget(false);
  rotator.angleIndicator = &fill;
  rotator.angle = &labelWidget("AngleValue", dial.transform(), RectLayout::stretch(), kTitleSize);
  button(window, "AngleDown", "−", at({0.5f, 1}, {-230, y}, {120, 120}))
      .onClick()
      .addListener(&rotator, &uiRotatorConfig::decAngle);
  button(window, "AngleUp", "+", at({0.5f, 1}, {230, y}, {120, 120}))
      .onClick()
      .addListener(&rotator, &uiRotatorConfig::incAngle);
}

void addLoopToggle(uiRotatorConfig& rotator) {
  gw::Image& box = imageWidget("Loop", rotator.transform(), at({0.5f, 0}, {0, 75}, {260, 80}), kEntryColor);
  auto* toggle = box.gameObject().addComponent<gw::Toggle>();
  // The mark's socket, seen while the mark is off.
  imageWidget("Socket", box.transform(), at({0, 0.5f}, {45, 0}, {56, 56}), kPanelColor, discSprite())
      .setRaycastTarget(false);
  gw::Image& mark = imageWidget("Mark", box.transform(), at({0, 0.5f}, {45, 0}, {44, 44}), kAccent, discSprite());
  mark.setRaycastTarget(false);
  toggle->setGraphic(&mark);
  localizedLabelWidget("Caption", box.transform(), at({0.5f, 0.5f}, {35, 0}, {160, 70}), kTextSize, "config_loop")
      .setMinFontSize(kSmallestTextSize);
  rotator.t_loop = toggle;
}

// A +1 or -1 button of an on-screen control, on the left or the right of its face, below the
// band at the top where the label and, while editing, its input field are.
void addAxisButton(GameObject& face, const char* name, const char* caption, float value, bool left) {
  gw::Image& disc =
      imageWidget(name, face.transform(), at({left ? 0.0f : 1.0f, 0.5f}, {left ? 85.0f : -85.0f, -27}, {150, 120}),
                  kControlFill, discSprite());
  labelWidget("Label", disc.transform(), RectLayout::stretch(), 54, caption);
  disc.gameObject().addComponent<AxisInputUILocal>()->value = value;
}

// Covers the control's buttons while editing, so that a press there drags the control.
void addEditOverlay(GameObject& root, uiSeatControls& control) {
  gw::Image& overlay = imageWidget("EditOverlay", root.transform(), RectLayout::stretch(), kOverlayFill);
  gw::Image& box =
      imageWidget("LabelField", overlay.transform(), at({0.5f, 1}, {0, -30}, {kControlSize.x - 20, 52}), kEntryColor);
  auto* field = box.gameObject().addComponent<gw::InputField>();
  field->setCharacterLimit(24);
  gw::Text& text = labelWidget("Text", box.transform(), RectLayout::stretch(), kControlLabelSize);
  field->setTextComponent(&text);
  addFieldScroll(*field, text);
  field->setPlaceholder(&localizedLabelWidget("Placeholder", box.transform(), RectLayout::stretch(), kControlLabelSize,
                                              "seat_label_placeholder"));
  control.ifdesc = field;
  overlay.gameObject().setActive(false);
}

void buildControl(GameObject& root, const char* minus, const char* plus, const char* axis) {
  root.addComponent<gw::RectTransform>()->setLayout(at({0.5f, 0.5f}, {}, kControlSize));
  root.addComponent<gw::Image>()->setColor({0, 0, 0, 0.25f});
  auto* control = root.addComponent<uiSeatControls>();
  GameObject& face = gw::createWidget("Face", &root.transform(), RectLayout::stretch());
  control->description =
      &labelWidget("Label", face.transform(), at({0.5f, 1}, {0, -28}, {kControlSize.x - 20, 48}), kControlLabelSize);
  // A player's label is up to 24 letters: a long one shrinks, then takes a second line.
  control->description->setMinFontSize(kSmallestTextSize * 0.75f);
  control->description->setWrap(true);
  addAxisButton(face, "Minus", minus, -1, true);
  addAxisButton(face, "Plus", plus, 1, false);
  addEditOverlay(root, *control);
  root.addComponent<controlsDrag>()->setEnabled(false);
  root.addComponent<AxisInputAnalog>()->axisName = axis;
}

}  // namespace

MotorConfigPanel buildMotorConfigWindow(gw::Transform& parent) {
  auto& motor = configWindow<uiMotorConfig>("MotorConfigWindow", "config_motor", parent, {760, 330});
  return {&motor.gameObject(), &motor};
}

RotatorConfigPanel buildRotatorConfigWindow(gw::Transform& parent) {
  auto& rotator = configWindow<uiRotatorConfig>("RotatorConfigWindow", "config_rotator", parent, {760, 640});
  // The dial reaches from 250 to 470 units below the window's top. The loop toggle, placed from
  // the bottom edge, begins at 640 - 115 = 525, so a change of the window's height moves the two
  // rows apart or together.
  addAngleRow(rotator, -360);
  addLoopToggle(rotator);
  return {&rotator.gameObject(), &rotator};
}

SeatControlsPanel buildSeatControlsPanel(gw::Transform& parent) {
  GameObject& panel = gw::createWidget("SeatControls", &parent, RectLayout::stretch());
  panel.setActive(false);
  // The controls' field: the screen less a margin, its centre the origin of their places.
  GameObject& container =
      gw::createWidget("Controls", &panel.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {-60, -160}});

  // Between the edit button at the top left and the buttons at the top right, on the narrowest
  // canvas too; a long hint wraps and shrinks.
  gw::Image& hint = imageWidget("EditHint", panel.transform(), at({0.5f, 1}, {0, -75}, {640, 90}), kPanelColor);
  gw::Text& hintText = localizedLabelWidget("Text", hint.transform(), insetLayout(6), 34, "seat_edit_hint");
  hintText.setWrap(true);
  hintText.setMinFontSize(18);
  hint.gameObject().setActive(false);

  auto* manager = panel.addComponent<uiSeatControlsManager>();
  manager->motorControls_template = motorControlTemplate();
  manager->rotatorControls_template = rotatorControlTemplate();
  manager->Controls_container = container.getComponent<gw::RectTransform>();
  manager->ed_bloc = &hint.gameObject();
  manager->occupiedSeat = []() -> bs_Seat* {
    const PlayerController* player = PlayerController::instance().get();
    return player ? player->seatlink.get() : nullptr;
  };
  manager->standUp = [] {
    if (PlayerController* player = PlayerController::instance().get()) player->SeatInteraction(0);
  };
  gw::Button& edit = textButton(panel, "EditControls", "seat_edit", at({0, 1}, {260, -75}, {180, 80}));
  edit.onClick().addListener(manager, &uiSeatControlsManager::EditModeSwitch);
  textButton(panel, "StandUp", "seat_stand_up", at({0, 1}, {500, -75}, {260, 80}))
      .onClick()
      .addListener(manager, &uiSeatControlsManager::StandUp);
  return {&panel, manager, &edit};
}

gw::TemplateRef motorControlTemplate() {
  // The build function captures nothing, so the template depends on no panel or parent and can
  // outlive both.
  return std::make_shared<const gw::Template>("MotorControl",
                                              [](GameObject& root) { buildControl(root, "▼", "▲", "MoveV"); });
}

gw::TemplateRef rotatorControlTemplate() {
  return std::make_shared<const gw::Template>("RotatorControl",
                                              [](GameObject& root) { buildControl(root, "◀", "▶", "MoveH"); });
}
