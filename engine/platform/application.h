// Process-wide application state the game sets and the main loop reads: the frame rate asked
// for and whether quitting was requested. Safe from any thread; lives for the whole process.
#pragma once

namespace gw {

struct Application {
  static constexpr int kPlatformDefaultFrameRate = -1;

  static void setTargetFrameRate(int framesPerSecond);
  static int targetFrameRate();

  // The main loop ends after the frame in which quit() was called.
  static void quit();
  static bool quitRequested();
  static void resetQuit();
};

}  // namespace gw
