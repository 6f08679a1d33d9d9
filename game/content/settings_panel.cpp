/*
 * Builds the settings window row by row and keeps its widgets in step with the stored settings.
 * The row helpers create the widgets, leave pointers to them in the SettingsPanel and attach
 * listeners that write to GameSettings. Values come back through refresh(), which sets toggles
 * without notifying, so that showing a setting does not store it again. Stepper presses call it,
 * and so does update() when fullscreen was changed elsewhere. The language toggles are handed to a
 * LocolizeTest component instead of the panel.
 */
#include "game/content/settings_panel.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widget_factory.h"
#include "game/content/controls_page.h"
#include "game/content/menu_widgets.h"
#include "game/content/panel_parts.h"
#include "game/localization/localization_service.h"
#include "game/localization/locolize_test.h"
#include "game/settings/settings_system.h"

namespace {

using gw::RectLayout;

constexpr float kLabelWidth = 440;
constexpr float kControlsLeft = kMenuPadding + kLabelWidth + 20;
constexpr float kLanguageWidth = 270;
constexpr float kValueWidth = 170;
constexpr float kRowLabelSize = 32;
// The three language columns set the width: 440 + 20 + 3 * 270 = 1270, plus kMenuPadding on each
// side. The display and look rows fit into the same 810 to the right of their captions.
constexpr float kWindowWidth = kControlsLeft + 3 * kLanguageWidth + kMenuPadding;
// Rows count from 0, so the last one is kRows - 1. Rows 0 to 3 are written as plain numbers
// further down and the window's height comes from kRows, so inserting a row means changing all of
// these together.
constexpr int kRows = 8;
constexpr int kGraphicsRow = 4;
constexpr int kDisplayRow = 5;
constexpr int kFrameCapRow = 6;
constexpr int kButtonsRow = 7;

void rowLabel(gw::GameObject& window, int row, const std::string& key) {
  localizedLabelWidget("Caption", window.transform(), menuRow(row, kMenuPadding, kLabelWidth), kRowLabelSize, key)
      .setAlignment(gw::TextAnchor::MiddleLeft);
}

void addLanguages(gw::GameObject& window) {
  rowLabel(window, 0, "settings_language");
  auto* group = window.addComponent<gw::ToggleGroup>();
  auto* languages = window.addComponent<LocolizeTest>();
  const char* names[] = {"LanguageEnglish", "LanguageRussian", "LanguageFrench"};
  const char* keys[] = {"language_english", "language_russian", "language_french"};
  // The three arrays run in parallel: entry i of each belongs to the same language, so a
  // reordering has to be made in all of them.
  gw::Ref<gw::Toggle>* slots[] = {&languages->Localization1, &languages->Localization2, &languages->Localization3};
  for (int i = 0; i < 3; ++i) {
    gw::Toggle& toggle =
        menuToggle(names[i], window.transform(),
                   menuRow(0, kControlsLeft + kLanguageWidth * static_cast<float>(i), kLanguageWidth), keys[i]);
    toggle.setGroup(group);
    *slots[i] = &toggle;
  }
}

// A caption, then minus, the value and plus; each press moves the setting one step.
void addStepper(gw::GameObject& window, SettingsPanel& panel, int row, const std::string& name, const std::string& key,
                const PercentSetting& setting) {
  rowLabel(window, row, key);
  const RectLayout cell = menuRow(row, kControlsLeft, kMenuRowHeight);
  gw::Button& less = stepButton(name + "Less", window.transform(), cell, false);
  RectLayout valueCell = menuRow(row, kControlsLeft + kMenuRowHeight, kValueWidth);
  gw::Text& value = labelWidget(name + "Value", window.transform(), valueCell, kMenuFontSize);
  RectLayout moreCell = cell;
  // Plus starts where the value ends: one kMenuRowHeight for the minus button, then 170 for the
  // value.
  moreCell.anchoredPosition.x += kMenuRowHeight + kValueWidth;
  gw::Button& more = stepButton(name + "More", window.transform(), moreCell, true);
  // The panel and both listeners keep the setting's address, not a copy, so the setting must
  // outlive the window. The callers pass members of GameSettings.
  panel.steppers.push_back({&setting, &value});
  const PercentSetting* stepped = &setting;
  SettingsPanel* owner = &panel;
  less.onClick().addListener(owner, [owner, stepped] {
    GameSettings::stepPercent(*stepped, -1);
    // The label is read back from GameSettings rather than counted here, so it shows the value
    // that stepPercent really left.
    owner->refresh();
  });
  more.onClick().addListener(owner, [owner, stepped] {
    GameSettings::stepPercent(*stepped, 1);
    owner->refresh();
  });
}

// Fullscreen and vertical sync, side by side after the row's caption.
void addDisplay(gw::GameObject& window, SettingsPanel& panel) {
  rowLabel(window, kDisplayRow, "settings_display");
  // Two toggles of 270 * 1.5 = 405 fill the 810 that the three languages take on their row.
  const float width = kLanguageWidth * 1.5f;
  gw::Toggle& fullscreen =
      menuToggle("Fullscreen", window.transform(), menuRow(kDisplayRow, kControlsLeft, width), "settings_fullscreen");
  gw::Toggle& vsync =
      menuToggle("Vsync", window.transform(), menuRow(kDisplayRow, kControlsLeft + width, width), "settings_vsync");
  panel.fullscreen = &fullscreen;
  panel.vsync = &vsync;
  // No refresh is needed after a click, because the toggle already shows the new state. Should the
  // stored fullscreen state differ from it, update() brings the toggle back in line.
  fullscreen.onValueChanged().addListener(&panel, [](bool on) { GameSettings::setFullscreen(on); });
  vsync.onValueChanged().addListener(&panel, [](bool on) { GameSettings::setVsync(on); });
}

// Laid out like a stepper row, but the cap is not a PercentSetting: it has its own step function
// and its own label, which refresh() fills apart from panel.steppers.
void addFrameCap(gw::GameObject& window, SettingsPanel& panel) {
  rowLabel(window, kFrameCapRow, "settings_frame_cap");
  const RectLayout cell = menuRow(kFrameCapRow, kControlsLeft, kMenuRowHeight);
  gw::Button& less = stepButton("FrameCapLess", window.transform(), cell, false);
  panel.frameCap = &labelWidget("FrameCapValue", window.transform(),
                                menuRow(kFrameCapRow, kControlsLeft + kMenuRowHeight, kValueWidth), kMenuFontSize);
  RectLayout moreCell = cell;
  moreCell.anchoredPosition.x += kMenuRowHeight + kValueWidth;
  gw::Button& more = stepButton("FrameCapMore", window.transform(), moreCell, true);
  SettingsPanel* owner = &panel;
  less.onClick().addListener(owner, [owner] {
    GameSettings::stepFrameCap(-1);
    owner->refresh();
  });
  more.onClick().addListener(owner, [owner] {
    GameSettings::stepFrameCap(1);
    owner->refresh();
  });
}

// Beside the look sensitivity's stepper, on the row of the look.
void addInvertLook(gw::GameObject& window, SettingsPanel& panel) {
  // Starts 20 after the plus button and runs to the right padding, which leaves 810 - 2 *
  // kMenuRowHeight - 170 - 20 for the toggle. Widening the stepper's value narrows it by the same
  // amount.
  const float left = kControlsLeft + 2 * kMenuRowHeight + kValueWidth + 20;
  gw::Toggle& toggle = menuToggle("InvertLook", window.transform(),
                                  menuRow(1, left, kWindowWidth - kMenuPadding - left), "settings_invert_look");
  panel.invertLook = &toggle;
  toggle.onValueChanged().addListener(&panel, [](bool on) { GameSettings::setInvertLook(on); });
}

// Two toggles, Low and High, in a group of their own; a click is the player's choice, which
// from then on wins over the one made for the renderer.
void addGraphics(gw::GameObject& window, SettingsPanel& panel, int row) {
  rowLabel(window, row, "settings_graphics");
  // The window itself already carries the languages' ToggleGroup, so this pair gets a child object
  // to hold its own. The toggles are placed relative to that child, at 0 and 270.
  gw::GameObject& choice =
      gw::createWidget("Graphics", &window.transform(), menuRow(row, kControlsLeft, 2 * kLanguageWidth));
  auto* group = choice.addComponent<gw::ToggleGroup>();
  const struct {
    const char* name;
    const char* key;
    gw::RenderQuality quality;
    gw::Ref<gw::Toggle>* slot;
  } options[] = {{"GraphicsLow", "settings_graphics_low", gw::RenderQuality::Low, &panel.graphicsLow},
                 {"GraphicsHigh", "settings_graphics_high", gw::RenderQuality::High, &panel.graphicsHigh}};
  float left = 0;
  for (const auto& option : options) {
    gw::Toggle& toggle = menuToggle(option.name, choice.transform(),
                                    {{0, 1}, {0, 1}, {0, 1}, {left, 0}, {kLanguageWidth, kMenuRowHeight}}, option.key);
    toggle.setGroup(group);
    *option.slot = &toggle;
    // Copied for the listener, since the options array is gone by the time a click arrives.
    const gw::RenderQuality quality = option.quality;
    toggle.onValueChanged().addListener(&panel, [quality](bool on) {
      // A toggle going off must not store its quality, or switching from Low to High could write
      // Low again.
      if (on) GameSettings::setGraphics(quality);
    });
    left += kLanguageWidth;
  }
}

// The Controls page replaces the settings while it is shown; its Back returns to them.
gw::Ref<gw::GameObject> addControlsPage(gw::GameObject& settings, gw::Transform& parent, const RectLayout& layout) {
  // Built under the window's parent, not under the window: as a child it would vanish together
  // with the settings when they are hidden.
  const ControlsPageWindow page = buildControlsPage(parent);
  standOverTheGame(*page.window, *page.back);
  gw::GameObject* settingsWindow = &settings;
  gw::GameObject* pageWindow = page.window.get();
  // Serves as the owner of both listeners, so the SettingsPanel must already be on the window when
  // this runs.
  auto* panel = settings.getComponent<SettingsPanel>();
  menuButton("SettingsControls", settings.transform(), layout, "settings_controls")
      .onClick()
      .addListener(panel, [settingsWindow, pageWindow] {
        settingsWindow->setActive(false);
        pageWindow->setActive(true);
      });
  page.back->onClick().addListener(panel, [settingsWindow, pageWindow] {
    pageWindow->setActive(false);
    settingsWindow->setActive(true);
  });
  return page.window;
}

}  // namespace

// Rereads every setting the panel shows. Each widget is checked first, so a panel with some of
// them unset can still be refreshed.
void SettingsPanel::refresh() {
  for (const Stepper& stepper : steppers)
    if (stepper.value) stepper.value->setText(std::to_string(GameSettings::percent(*stepper.setting)) + "%");
  if (invertLook) invertLook->setIsOnWithoutNotify(GameSettings::invertLook());
  const bool high = SettingsSystem::graphicsQuality() == gw::RenderQuality::High;
  if (gw::Toggle* shown = (high ? graphicsHigh : graphicsLow).get()) shown->setIsOnWithoutNotify(true);
  if (fullscreen) fullscreen->setIsOnWithoutNotify(GameSettings::fullscreen());
  if (vsync) vsync->setIsOnWithoutNotify(GameSettings::vsync());
  if (frameCap) {
    const int cap = GameSettings::frameCap();
    LocalizationService* service = LocalizationService::Instance();
    // A cap of 0 means no cap: 60 shows as "60", while 0 shows the translated word, or plain "Off"
    // when there is no localization service.
    frameCap->setText(cap ? std::to_string(cap) : service ? service->GetTextByKey("settings_frame_cap_off") : "Off");
  }
}

// Only fullscreen is compared each frame. The refresh makes the toggle equal to the setting again,
// so it runs once per change and not on every frame.
void SettingsPanel::update() {
  // F11 and Alt+Enter switch fullscreen while the window is open too.
  if (fullscreen && fullscreen->isOn() != GameSettings::fullscreen()) refresh();
}

SettingsWindow buildSettingsWindow(gw::Transform& parent) {
  gw::GameObject& window = menuWindow("SettingsWindow", parent, {kWindowWidth, menuWindowHeight(kRows)}, true);
  menuHeading(window, kWindowWidth, "settings_title");
  // Added before the rows, because the helpers store their widgets in it and addControlsPage looks
  // it up on the window.
  auto* panel = window.addComponent<SettingsPanel>();
  addLanguages(window);
  addStepper(window, *panel, 1, "LookSensitivity", "settings_look_sensitivity", GameSettings::kLookSensitivity);
  addInvertLook(window, *panel);
  addStepper(window, *panel, 2, "SoundVolume", "settings_sound_volume", GameSettings::kSoundVolume);
  addStepper(window, *panel, 3, "UiScale", "settings_ui_scale", GameSettings::kUiScale);
  addGraphics(window, *panel, kGraphicsRow);
  addDisplay(window, *panel);
  addFrameCap(window, *panel);
  // The pair is centred with the gap in the middle: the Controls button spans from 370 to 10 left
  // of the window's centre, and Back from 10 to 370 right of it.
  const float buttonWidth = 360;
  const float buttonGap = 20;
  gw::Button& back = menuButton("SettingsBack", window.transform(),
                                menuRow(kButtonsRow, kWindowWidth / 2 + buttonGap / 2, buttonWidth), "menu_back");
  return {&window, &back,
          addControlsPage(window, parent,
                          menuRow(kButtonsRow, kWindowWidth / 2 - buttonGap / 2 - buttonWidth, buttonWidth))};
}
