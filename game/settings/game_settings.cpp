/*
 * Typed access to the player's preferences. Nothing is cached: getters read the store on each call
 * and setters write to it at once, so a change shows at the next read. Values that may be out of
 * range or unknown are brought to a valid one while reading, which leaves the stored value as it
 * was.
 */
#include "game/settings/game_settings.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/platform/preferences.h"

namespace GameSettings {

int percent(const PercentSetting& setting) {
  return std::clamp(gw::Preferences::getInt(setting.key, setting.defaultValue), setting.minimum, setting.maximum);
}

// Counts from the clamped value, so a stored value out of range is back within the limits after
// one step. `steps` may be negative.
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
  // A missing or unknown text means Automatic. setGraphics writes only High or Low, so a choice
  // made through it does not lead back here.
  return GraphicsChoice::Automatic;
}

void setGraphics(gw::RenderQuality quality) {
  gw::Preferences::setString(kGraphicsKey, quality == gw::RenderQuality::High ? "High" : "Low");
}

bool fullscreen() { return gw::Preferences::getInt(kFullscreenKey) != 0; }
void setFullscreen(bool on) { gw::Preferences::setInt(kFullscreenKey, on ? 1 : 0); }
// On until the player turns it off: a missing preference reads as 1.
bool vsync() { return gw::Preferences::getInt(kVsyncKey, 1) != 0; }
void setVsync(bool on) { gw::Preferences::setInt(kVsyncKey, on ? 1 : 0); }

namespace {

// Finds the offered cap closest to the stored number, so a value no longer in the list still
// works. A tie keeps the earlier entry: between neighbours 30 and 60, a stored 45 would give 30.
std::size_t frameCapIndex() {
  const int stored = gw::Preferences::getInt(kFrameCapKey, 0);
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < std::size(kFrameCaps); ++i)
    if (std::abs(kFrameCaps[i] - stored) < std::abs(kFrameCaps[nearest] - stored)) nearest = i;
  return nearest;
}

}  // namespace

int frameCap() { return kFrameCaps[frameCapIndex()]; }

void stepFrameCap(int steps) {
  const int last = static_cast<int>(std::size(kFrameCaps)) - 1;
  // Steps move through the list's positions, not its values, and stop at both ends instead of
  // wrapping round.
  const int index = std::clamp(static_cast<int>(frameCapIndex()) + steps, 0, last);
  gw::Preferences::setInt(kFrameCapKey, kFrameCaps[index]);
}

// At a sensitivity of 150 percent, {0.2, 0.1} becomes {0.3, 0.15}, and {-0.3, 0.15} with inverted
// look: the inversion touches x alone.
gw::Vec2 lookInput(gw::Vec2 axes) {
  const float scale = static_cast<float>(percent(kLookSensitivity)) / 100.0f;
  return {axes.x * scale * (invertLook() ? -1.0f : 1.0f), axes.y * scale};
}

}  // namespace GameSettings
