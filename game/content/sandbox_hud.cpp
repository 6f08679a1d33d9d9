#include "game/content/sandbox_hud.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/on_screen_touch_pad.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/building/build_notice.h"
#include "game/content/panel_parts.h"
#include "game/localization/ui_localization.h"
#include "game/tools/paint_tool.h"
#include "game/tools/ui_connect_hint.h"
#include "game/tools/ui_mirror_state.h"
#include "game/tools/ui_paint_palette.h"

namespace {

using gw::GameObject;
using gw::RectLayout;
using gw::Vec2;

constexpr gw::Color kControlFill{0.08f, 0.1f, 0.14f, 0.55f};
constexpr gw::Color kKnobFill{0.9f, 0.92f, 0.95f, 0.7f};
constexpr gw::Color kMirrorOnFill{0.16f, 0.45f, 0.62f, 0.8f};
constexpr float kLabelSize = 30;
constexpr float kStateSize = 22;
// Long words (a Russian "Копировать") shrink to fit their button, down to this size.
constexpr float kSmallestLabelSize = 16;
// A round button's label keeps this far inside its square, so its ends stay on the disc; a
// square button's keeps off its edges.
constexpr float kRoundLabelInset = 12;
constexpr float kSquareLabelInset = 6;
// The look pad's travel in canvas units turns into degrees per frame.
constexpr float kLookSensitivity = 0.15f;

constexpr auto at = &RectLayout::centredAt;

GameObject& panel(const char* name, gw::Canvas& canvas) {
  return gw::createWidget(name, &canvas.transform(), RectLayout::stretch());
}

void fittedLabel(gw::Transform& button, const std::string& labelKey, const RectLayout& layout) {
  localizedLabelWidget("Label", button, layout, kLabelSize, labelKey).setMinFontSize(kSmallestLabelSize);
}

// Every place below is in units of a canvas that holds its whole 1920x1080 reference, so the
// least room there is is the reference at the largest interface scale: 1745x982 units. The
// right thumb's buttons stand in a block reaching 600 units in from the right edge, clear of
// the view's middle even on a 4:3 screen, and above the quick bar's band wherever that band
// reaches under them. Places are centres from the bottom-right corner.
constexpr float kNearColumn = -140, kMiddleColumn = -345, kFarColumn = -515;
RectLayout thumb(float x, float y, float side) { return at({1, 0}, {x, y}, {side, side}); }
// With a block in hand and with the brush alike, so the button stays under the thumb.
const RectLayout kMirrorPlace = thumb(kFarColumn, 450, 130);

// Holds the virtual button `name` while a finger rests on it. The object carries the button's
// name, so input scripts can press it with `press ui NAME`.
gw::Image& holdButton(GameObject& parent, const char* name, const std::string& labelKey, RectLayout layout,
                      bool round = true) {
  gw::Image& image = imageWidget(name, parent.transform(), layout, kControlFill, round ? discSprite() : nullptr);
  image.gameObject().addComponent<gw::OnScreenButton>(name);
  fittedLabel(image.transform(), labelKey, insetLayout(round ? kRoundLabelInset : kSquareLabelInset));
  return image;
}

gw::Button& clickButton(GameObject& parent, const char* name, const std::string& labelKey, RectLayout layout) {
  gw::Image& image = imageWidget(name, parent.transform(), layout, kControlFill);
  fittedLabel(image.transform(), labelKey, insetLayout(kSquareLabelInset));
  return *image.gameObject().addComponent<gw::Button>();
}

// Drawn first, so every other control lies above it and takes the touches that land on it.
void addLookPad(GameObject& controls) {
  gw::Image& pad =
      imageWidget("LookPad", controls.transform(), {{0.35f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, {0, 0, 0, 0});
  pad.setTouchOnly(true);  // a desktop click in the view is the world's, not the pad's
  // Sideways travel turns (CamY), up and down tilts (CamX).
  pad.gameObject().addComponent<gw::OnScreenTouchPad>("CamY", "CamX")->setSensitivity(kLookSensitivity);
}

void addStick(GameObject& controls) {
  constexpr float kSide = 300;
  gw::Image& stick = imageWidget("MoveStick", controls.transform(), at({0, 0}, {250, 250}, {kSide, kSide}),
                                 kControlFill, discSprite());
  gw::Image& knob = imageWidget("Knob", stick.transform(), at({0.5f, 0.5f}, {}, {130, 130}), kKnobFill, discSprite());
  knob.setRaycastTarget(false);
  auto* control = stick.gameObject().addComponent<gw::OnScreenStick>("MoveH", "MoveV");
  control->setMovementRange(kSide / 2 - 30);
  control->setKnob(knob.gameObject().getComponent<gw::RectTransform>());
}

GameObject& addCrosshair(GameObject& controls) {
  GameObject& cross = gw::createWidget("Crosshair", &controls.transform(), at({0.5f, 0.5f}, {}, {36, 36}));
  for (const Vec2 size : {Vec2{36, 4}, Vec2{4, 36}})
    imageWidget("Bar", cross.transform(), at({0.5f, 0.5f}, {}, size), {1, 1, 1, 0.85f}).setRaycastTarget(false);
  return cross;
}

// Above the crosshair, hidden until the build manager has something to say.
void addBuildNotice(gw::Canvas& canvas) {
  GameObject& holder = gw::createWidget("BuildNotice", &canvas.transform(), at({0.5f, 0.5f}, {0, 160}, {1200, 70}));
  gw::Text& text =
      localizedLabelWidget("Text", holder.transform(), RectLayout::stretch(), kLabelSize, "build_undo_occupied");
  text.setMinFontSize(kSmallestLabelSize);
  text.gameObject().setActive(false);
  holder.addComponent<BuildNotice>()->label = text.gameObject().getComponent<UILocalization>();
}

// Under the button's word, which plane is on; the face lit while one is.
void addMirrorState(gw::Image& mirror) {
  gw::Text& state = localizedLabelWidget("State", mirror.transform(), at({0.5f, 0}, {0, 28}, {110, 32}), kStateSize,
                                         uiMirrorState::kOffKey);
  auto* shows = mirror.gameObject().addComponent<uiMirrorState>();
  shows->state = state.gameObject().getComponent<UILocalization>();
  shows->face = &mirror;
  shows->offColor = kControlFill;
  shows->onColor = kMirrorOnFill;
}

// Below the crosshair, shown only while it has something to say.
void addConnectHint(gw::Canvas& canvas) {
  GameObject& holder = gw::createWidget("ConnectHint", &canvas.transform(), at({0.5f, 0.5f}, {0, -120}, {640, 60}));
  gw::Image& back = imageWidget("Hint", holder.transform(), RectLayout::stretch(), kPanelColor);
  back.setRaycastTarget(false);  // the look pad beneath keeps its touches
  localizedLabelWidget("Text", back.transform(), insetLayout(kSquareLabelInset), kLabelSize, "hud_connect_hint")
      .setMinFontSize(kSmallestLabelSize);
  back.gameObject().setActive(false);
  holder.addComponent<uiConnectHint>()->hint = &back.gameObject();
}

// The paint tool's controls, shown while it is held: a strip of swatches at the top middle, clear
// of the corner buttons on the narrowest screen, with the brush's colour at its left end; and in
// the right thumb's block, where the build controls stand (hidden while painting), the picker,
// mirror building and undo and redo.
constexpr int kSwatchColumns = 8;
constexpr float kSwatch = 60, kSwatchGap = 8, kStripMargin = 10;
constexpr gw::Color kMarkColor{1, 1, 1, 0.95f};

void addSwatch(uiPaintPalette& palette, gw::Transform& strip, std::size_t index, Vec2 centre) {
  const BlockColor color = PaintTool::kPalette[index];
  gw::Image& swatch = imageWidget("Swatch" + std::to_string(index + 1), strip,
                                  at({0, 0.5f}, centre, {kSwatch, kSwatch}), color.shaded(1, 1));
  gw::Image& mark = imageWidget("Mark", swatch.transform(), RectLayout::stretch(), kMarkColor, frameSprite());
  mark.setRaycastTarget(false);
  mark.gameObject().setActive(false);
  swatch.gameObject().addComponent<gw::Button>()->onClick().addListener([&palette, index] { palette.choose(index); });
  palette.swatches.push_back({color, &mark.gameObject()});
}

void addPaintControls(gw::Canvas& canvas) {
  GameObject& holder = panel("PaintPalette", canvas);
  auto* palette = holder.addComponent<uiPaintPalette>();
  GameObject& controls = gw::createWidget("PaintControls", &holder.transform(), RectLayout::stretch());
  const float step = kSwatch + kSwatchGap;
  const int rows = static_cast<int>(PaintTool::kPalette.size() + kSwatchColumns - 1) / kSwatchColumns;
  const Vec2 stripSize{kStripMargin * 2 + step * (kSwatchColumns + 1), kStripMargin * 2 + step * rows - kSwatchGap};
  gw::Image& strip = imageWidget("PaintStrip", controls.transform(),
                                 at({0.5f, 1}, {0, -30 - stripSize.y / 2}, stripSize), kControlFill);
  const float firstCentre = kStripMargin + kSwatch / 2;
  gw::Image& well = imageWidget("Brush", strip.transform(),
                                at({0, 0.5f}, {firstCentre, 0}, {kSwatch, stripSize.y - 2 * kStripMargin}),
                                PaintTool::brush().shaded(1, 1));
  well.setRaycastTarget(false);
  palette->well = &well;
  for (std::size_t i = 0; i < PaintTool::kPalette.size(); ++i) {
    const int column = static_cast<int>(i) % kSwatchColumns, row = static_cast<int>(i) / kSwatchColumns;
    const float y = (rows - 1) * step / 2 - row * step;
    addSwatch(*palette, strip.transform(), i, {firstCentre + step * (column + 1), y});
  }
  holdButton(controls, "PickColor", "hud_pick_color", thumb(kMiddleColumn, 450, 150));
  addMirrorState(holdButton(controls, "Mirror", "hud_mirror", kMirrorPlace));
  holdButton(controls, "Undo", "hud_undo", thumb(kFarColumn, 615, 130));
  holdButton(controls, "Redo", "hud_redo", thumb(kMiddleColumn, 615, 130));
  controls.setActive(false);
  palette->controls = &controls;
}

// Above the menus' canvas too: the card stands over everything while it shows.
constexpr int kTurnCardAboveHud = 100;
constexpr gw::Color kCardShade{0.02f, 0.03f, 0.05f, 0.85f};

TurnDeviceCard& addTurnDeviceCard(const gw::Canvas& hud) {
  gw::Canvas& canvas = gw::createCanvas("TurnDevice");
  canvas.setScreenMatch(gw::ScreenMatch::Expand);
  canvas.setSortingOrder(hud.sortingOrder() + kTurnCardAboveHud);
  // A window over every other, closed only by turning the device: nothing under it is pressed by
  // mistake, by touch or by key.
  gw::Image& shade = imageWidget("TurnDeviceCard", canvas.transform(), RectLayout::stretch(), kCardShade);
  shade.gameObject().addComponent<gw::ModalWindow>(gw::ModalWindowDef{.closesOnBack = false});
  gw::Text& text =
      localizedLabelWidget("Text", shade.transform(), at({0.5f, 0.5f}, {}, {1600, 300}), 72, "hud_turn_device");
  text.setWrap(true);
  text.setMinFontSize(36);
  shade.gameObject().setActive(false);
  auto* turn = canvas.gameObject().addComponent<TurnDeviceCard>();
  turn->card = &shade.gameObject();
  return *turn;
}

}  // namespace

void TurnDeviceCard::update() {
  const gw::Canvas* canvas = gameObject().getComponent<gw::Canvas>();
  if (!card || !canvas) return;
  const bool portrait = canvas->screenSize().y > canvas->screenSize().x;
  if (card->activeSelf() != portrait) card->setActive(portrait);
}

SandboxHud buildSandboxHud(gw::Canvas& canvas) {
  SandboxHud hud;
  GameObject& walking = panel("PlayerControls", canvas);
  addLookPad(walking);
  addStick(walking);
  // With the walking controls: below the windows opened over them, and gone while seated.
  hud.crosshair = &addCrosshair(walking);
  holdButton(walking, "Use", "hud_use", thumb(kNearColumn, 150, 220));
  holdButton(walking, "Jump", "hud_jump", thumb(kMiddleColumn, 270, 170));
  holdButton(walking, "Grab", "hud_grab", thumb(kNearColumn, 365, 150));
  hud.playerControls = &walking;

  GameObject& buildAndConnect = panel("BuildConnectControls", canvas);
  holdButton(buildAndConnect, "SwitchRotation", "hud_rotate", thumb(kMiddleColumn, 450, 150));
  hud.buildAndConnectControls = &buildAndConnect;

  GameObject& buildExpand = panel("BuildExpandControls", canvas);
  holdButton(buildExpand, "Remove", "hud_remove", thumb(kFarColumn, 270, 150));
  addMirrorState(holdButton(buildExpand, "Mirror", "hud_mirror", kMirrorPlace));
  holdButton(buildExpand, "Copy", "hud_copy", thumb(kNearColumn, 530, 150));
  holdButton(buildExpand, "Undo", "hud_undo", thumb(kFarColumn, 615, 130));
  holdButton(buildExpand, "Redo", "hud_redo", thumb(kMiddleColumn, 615, 130));
  hud.buildExpandControls = &buildExpand;

  GameObject& lift = panel("LiftControls", canvas);
  holdButton(lift, "LiftUp", "hud_lift_up", at({0, 0.5f}, {110, 220}, {170, 150}), false);
  holdButton(lift, "LiftDown", "hud_lift_down", at({0, 0.5f}, {110, 50}, {170, 150}), false);
  lift.setActive(false);
  hud.liftControls = &lift;

  addBuildNotice(canvas);
  addConnectHint(canvas);
  addPaintControls(canvas);
  hud.helpButton = &clickButton(canvas.gameObject(), "HelpButton", "hud_help", at({1, 1}, {-75, -75}, {100, 100}));
  hud.adButton = &clickButton(canvas.gameObject(), "AdButton", "hud_ad", at({1, 1}, {-220, -75}, {160, 100}));
  hud.savesButton = &clickButton(canvas.gameObject(), "SavesButton", "hud_saves", at({1, 1}, {-430, -75}, {220, 100}));
  hud.turnDevice = &addTurnDeviceCard(canvas);
  return hud;
}
