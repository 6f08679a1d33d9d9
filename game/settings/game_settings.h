#pragma once
// The player's settings, kept in the preferences so they survive a restart: look sensitivity
// and inversion, sound volume, the interface's scale, the graphics quality, whether the controls
// help was seen, and the window's: fullscreen, vertical sync and the frame cap.
// (The language is the localization service's own preference.) Each value is a whole percent
// on a fixed range with a fixed step; a stored value off its range (a hand-edited file) reads
// clamped. Setters store at once; the SettingsSystem applies what it reads every frame.
#include <string_view>

#include "engine/math/vec2.h"
#include "engine/render/render_system.h"

struct PercentSetting {
  std::string_view key;
  int minimum, maximum, step, defaultValue;
};

namespace GameSettings {

inline constexpr PercentSetting kLookSensitivity{"lookSensitivity", 25, 300, 25, 100};
inline constexpr PercentSetting kSoundVolume{"soundVolume", 0, 100, 10, 100};
// Above 110 % the sandbox's controls would overlap on a 16:9 screen.
inline constexpr PercentSetting kUiScale{"uiScale", 80, 110, 10, 100};
inline constexpr std::string_view kInvertLookKey = "invertLook";
inline constexpr std::string_view kControlsSeenKey = "controlsSeen";
inline constexpr std::string_view kGraphicsKey = "graphics";

// Until the player picks one, the quality is chosen for the renderer (see SettingsSystem).
enum class GraphicsChoice { Automatic, Low, High };
inline constexpr std::string_view kFullscreenKey = "fullscreen";
inline constexpr std::string_view kVsyncKey = "vsync";
inline constexpr std::string_view kFrameCapKey = "frameCap";
inline constexpr std::string_view kWindowPlacementKey = "windowPlacement";
// Frames a second at most; 0 for no cap.
inline constexpr int kFrameCaps[] = {0, 30, 60, 120, 144};

int percent(const PercentSetting& setting);
// Moves the value `steps` steps (negative: down), within the range, and stores it.
void stepPercent(const PercentSetting& setting, int steps);

bool invertLook();
void setInvertLook(bool on);
bool controlsSeen();
void setControlsSeen(bool seen);
// "Low" or "High" as stored; anything else (nothing, a hand-edited word) reads as automatic.
GraphicsChoice graphicsChoice();
void setGraphics(gw::RenderQuality quality);
bool fullscreen();
void setFullscreen(bool on);
bool vsync();  // on unless turned off
void setVsync(bool on);
// One of kFrameCaps; a stored value off the list reads as the nearest on it.
int frameCap();
// Moves the cap `steps` places along kFrameCaps, within the list, and stores it.
void stepFrameCap(int steps);

// The look axes as the player turns with them: x pitch, y yaw, scaled by the sensitivity; the
// pitch flips with inverted look.
gw::Vec2 lookInput(gw::Vec2 axes);

}  // namespace GameSettings
