// Key repeat for text editing, on the frame clock so a replayed run repeats alike: a held key
// fires when pressed, again after `delay` seconds, then every `interval` seconds while held.
#pragma once

#include "engine/input/button_tracker.h"

namespace gw {

class KeyRepeat {
 public:
  static constexpr float kDefaultDelay = 0.5f;
  static constexpr float kDefaultInterval = 1.0f / 30.0f;
  // A frame longer than this many intervals repeats no more than this often.
  static constexpr int kMaxRepeatsPerFrame = 8;

  KeyRepeat(float delay = kDefaultDelay, float interval = kDefaultInterval) : delay_(delay), interval_(interval) {}

  // How many times the key fires in this frame, `deltaSeconds` after the previous one.
  int step(const ButtonTracker& key, float deltaSeconds);

 private:
  float delay_, interval_;
  float heldFor_ = 0, nextRepeatAt_ = 0;
};

}  // namespace gw
