#include "app/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace gw::app {

FramePacer::FramePacer(int framesPerSecond)
    : slot_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1)))) {}

float FramePacer::waitForNextFrame() {
  if (!started_) {
    started_ = true;
    last_ = Clock::now();
    next_ = last_ + slot_;
    return std::chrono::duration<float>(slot_).count();
  }
  std::this_thread::sleep_until(next_);
  const Clock::time_point now = Clock::now();
  // After a long frame the schedule starts again from now instead of rushing to catch up.
  next_ = std::max(next_ + slot_, now);
  const float elapsed = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return elapsed;
}

}  // namespace gw::app
