#include "app/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace gw::app {

FramePacer::FramePacer(int framesPerSecond) { setFramesPerSecond(framesPerSecond); }

void FramePacer::setFramesPerSecond(int framesPerSecond) {
  slot_ = framesPerSecond > 0
              ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))
              : Clock::duration::zero();
}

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
