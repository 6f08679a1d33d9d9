#pragma once
// Game time of the running World. Inside fixedUpdate, deltaTime() is the fixed step and time()
// the fixed-step clock, as callers of a physics step expect.
#include <cstdint>

namespace gw {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float seconds);
  static float time();
  static float fixedTime();
  static std::int64_t frameCount();
  static float timeScale();
  static void setTimeScale(float scale);
  // Longest frame the clock accepts; a longer one (a hitch, a debugger pause) is cut to it.
  static float maximumDeltaTime();
  static void setMaximumDeltaTime(float seconds);
  static bool inFixedStep();
};

}  // namespace gw
