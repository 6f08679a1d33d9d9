// The size of the screen the game draws to, in pixels: the window's drawable area (high-DPI
// aware), or the fixed size of a headless run. Process-wide; the render backend keeps it current,
// and it reads 1280x720 until a backend starts.
#pragma once

namespace gw {

class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace gw
