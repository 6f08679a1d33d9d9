#include "game/content/settings_panel.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widget_factory.h"
#include "game/content/menu_widgets.h"
#include "game/content/panel_parts.h"
#include "game/localization/locolize_test.h"
#include "game/settings/settings_system.h"

namespace {

using gw::RectLayout;

constexpr float kLabelWidth = 440;
constexpr float kControlsLeft = kMenuPadding + kLabelWidth + 20;
constexpr float kLanguageWidth = 270;
constexpr float kValueWidth = 170;
constexpr float kRowLabelSize = 32;
constexpr float kWindowWidth = kControlsLeft + 3 * kLanguageWidth + kMenuPadding;
constexpr int kRows = 7;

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
  moreCell.anchoredPosition.x += kMenuRowHeight + kValueWidth;
  gw::Button& more = stepButton(name + "More", window.transform(), moreCell, true);
  panel.steppers.push_back({&setting, &value});
  const PercentSetting* stepped = &setting;
  SettingsPanel* owner = &panel;
  less.onClick().addListener(owner, [owner, stepped] {
    GameSettings::stepPercent(*stepped, -1);
    owner->refresh();
  });
  more.onClick().addListener(owner, [owner, stepped] {
    GameSettings::stepPercent(*stepped, 1);
    owner->refresh();
  });
}

void addInvertLook(gw::GameObject& window, SettingsPanel& panel) {
  gw::Toggle& toggle = menuToggle("InvertLook", window.transform(),
                                  menuRow(2, kMenuPadding, kWindowWidth - 2 * kMenuPadding), "settings_invert_look");
  panel.invertLook = &toggle;
  toggle.onValueChanged().addListener(&panel, [](bool on) { GameSettings::setInvertLook(on); });
}

// Two toggles, Low and High, in a group of their own; a click is the player's choice, which
// from then on wins over the one made for the renderer.
void addGraphics(gw::GameObject& window, SettingsPanel& panel, int row) {
  rowLabel(window, row, "settings_graphics");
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
    const gw::RenderQuality quality = option.quality;
    toggle.onValueChanged().addListener(&panel, [quality](bool on) {
      if (on) GameSettings::setGraphics(quality);
    });
    left += kLanguageWidth;
  }
}

}  // namespace

void SettingsPanel::refresh() {
  for (const Stepper& stepper : steppers)
    if (stepper.value) stepper.value->setText(std::to_string(GameSettings::percent(*stepper.setting)) + "%");
  if (invertLook) invertLook->setIsOnWithoutNotify(GameSettings::invertLook());
  const bool high = SettingsSystem::graphicsQuality() == gw::RenderQuality::High;
  if (gw::Toggle* shown = (high ? graphicsHigh : graphicsLow).get()) shown->setIsOnWithoutNotify(true);
}

SettingsWindow buildSettingsWindow(gw::Transform& parent) {
  gw::GameObject& window = menuWindow("SettingsWindow", parent, {kWindowWidth, menuWindowHeight(kRows)}, true);
  menuHeading(window, kWindowWidth, "settings_title");
  auto* panel = window.addComponent<SettingsPanel>();
  addLanguages(window);
  addStepper(window, *panel, 1, "LookSensitivity", "settings_look_sensitivity", GameSettings::kLookSensitivity);
  addInvertLook(window, *panel);
  addStepper(window, *panel, 3, "SoundVolume", "settings_sound_volume", GameSettings::kSoundVolume);
  addStepper(window, *panel, 4, "UiScale", "settings_ui_scale", GameSettings::kUiScale);
  addGraphics(window, *panel, 5);
  const float backWidth = 360;
  gw::Button& back = menuButton("SettingsBack", window.transform(),
                                menuRow(6, (kWindowWidth - backWidth) / 2, backWidth), "menu_back");
  return {&window, &back};
}
