/*
 * Turns a key's held time into a number of firings per frame, with the press itself counting as
 * one and restarting the timing.
 */
#include "engine/input/key_repeat.h"

namespace gw {

int KeyRepeat::step(const ButtonTracker& key, float deltaSeconds) {
  if (key.down()) {
    heldFor_ = 0;
    nextRepeatAt_ = delay_;
    return 1;
  }
  if (!key.held()) return 0;
  heldFor_ += deltaSeconds;
  int fired = 0;
  while (heldFor_ >= nextRepeatAt_ && fired < kMaxRepeatsPerFrame) {
    ++fired;
    nextRepeatAt_ += interval_;
  }
  // With the default timing, a one-second frame after the press fires 8 times, leaving the next
  // repeat at about 0.77; it moves to about 1.03, dropping the rest.
  if (heldFor_ >= nextRepeatAt_) nextRepeatAt_ = heldFor_ + interval_;  // a long frame does not pile up
  return fired;
}

}  // namespace gw
