// What the game asks of the desktop window, and what the window tells back. The game sets the
// wishes (fullscreen, vertical sync) at any time; the window, which the render module owns,
// applies them at the start of every frame and reports where it stands and how large it is
// while it is not fullscreen. Headless and offscreen runs have no such window: their wishes
// stay wishes and they report no placement. Process-wide, main thread only.
#pragma once

#include <optional>
#include <string>

namespace gw {

struct WindowPlacement {
  int x = 0, y = 0;           // the window's top left corner on the desktop, in points
  int width = 0, height = 0;  // its size, in points
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// "100,80,1280,720"; reading gives none for anything else, or a size below 1.
std::string placementText(const WindowPlacement& placement);
std::optional<WindowPlacement> parsePlacement(const std::string& text);

class WindowState {
 public:
  static void setFullscreen(bool on);
  static bool fullscreen();
  static void setVsync(bool on);
  static bool vsync();

  // Whether a window the player sees is open: set by the window as it opens and closes.
  static void setOnDesktop(bool on);
  static bool onDesktop();

  // Set by the window whenever it moves or changes size while not fullscreen.
  static void reportPlacement(const WindowPlacement& placement);
  static std::optional<WindowPlacement> placement();
  // Forgets wishes and the placement (tests, a new window).
  static void reset();
};

}  // namespace gw
