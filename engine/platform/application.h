// Process-wide application state the game sets and the main loop reads: the frame rate asked
// for, the player's frame cap and whether quitting was requested. Safe from any thread; lives
// for the whole process.
#pragma once

namespace gw {

struct Application {
  static constexpr int kPlatformDefaultFrameRate = -1;

  static void setTargetFrameRate(int framesPerSecond);
  static int targetFrameRate();
  // The most frames a second a drawn run on the real clock may show; 0 for no cap (vertical
  // sync, when on, still paces it). The game's clock steps are the frame rate's, whatever this is.
  static void setFrameCap(int framesPerSecond);
  static int frameCap();

  // The main loop ends after the frame in which quit() was called.
  static void quit();
  static bool quitRequested();
  static void resetQuit();
};

}  // namespace gw
