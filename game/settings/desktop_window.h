#pragma once
// The window's settings at work, once a frame: fullscreen and vertical sync handed to the window
// (WindowState) and the frame cap to the main loop (Application); F11 and Alt+Enter switch
// fullscreen; and the window's place and size, as the window reports them, kept in the
// preferences for the next start. Runs without a window on the desktop (headless, offscreen)
// keep no place.
#include <optional>

#include "engine/platform/window_state.h"

namespace DesktopWindow {

// The stored place, when one reads.
std::optional<gw::WindowPlacement> storedPlacement();

class Applier {
 public:
  void update();

 private:
  std::optional<gw::WindowPlacement> kept_;
};

}  // namespace DesktopWindow
