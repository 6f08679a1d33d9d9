// Keeps a run at a frame rate: sleeps away what is left of each frame's time slot, and measures
// the real time between frames for the frame loop.
#pragma once

#include <chrono>

namespace gw::app {

class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond);
  // From the next slot on; 0 or less waits for nothing.
  void setFramesPerSecond(int framesPerSecond);
  // Waits for the next slot (not at all when the frame ran long) and returns the seconds since
  // the previous call; 1 / framesPerSecond on the first call.
  float waitForNextFrame();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration slot_;
  Clock::time_point next_;
  Clock::time_point last_;
  bool started_ = false;
};

}  // namespace gw::app
