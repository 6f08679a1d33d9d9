#include "game/settings/game_settings.h"

#include <algorithm>
#include <string>

#include "engine/platform/preferences.h"

namespace GameSettings {

int percent(const PercentSetting& setting) {
  return std::clamp(gw::Preferences::getInt(setting.key, setting.defaultValue), setting.minimum, setting.maximum);
}

void stepPercent(const PercentSetting& setting, int steps) {
  const int value = std::clamp(percent(setting) + steps * setting.step, setting.minimum, setting.maximum);
  gw::Preferences::setInt(setting.key, value);
}

bool invertLook() { return gw::Preferences::getInt(kInvertLookKey) != 0; }
void setInvertLook(bool on) { gw::Preferences::setInt(kInvertLookKey, on ? 1 : 0); }
bool controlsSeen() { return gw::Preferences::getInt(kControlsSeenKey) != 0; }
void setControlsSeen(bool seen) { gw::Preferences::setInt(kControlsSeenKey, seen ? 1 : 0); }

GraphicsChoice graphicsChoice() {
  const std::string stored = gw::Preferences::getString(kGraphicsKey);
  if (stored == "Low") return GraphicsChoice::Low;
  if (stored == "High") return GraphicsChoice::High;
  return GraphicsChoice::Automatic;
}

void setGraphics(gw::RenderQuality quality) {
  gw::Preferences::setString(kGraphicsKey, quality == gw::RenderQuality::High ? "High" : "Low");
}

gw::Vec2 lookInput(gw::Vec2 axes) {
  const float scale = static_cast<float>(percent(kLookSensitivity)) / 100.0f;
  return {axes.x * scale * (invertLook() ? -1.0f : 1.0f), axes.y * scale};
}

}  // namespace GameSettings
