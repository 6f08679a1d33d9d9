#pragma once
// Values every part of the game shares: the grid step, the layer masks aimed at, event names.
#include <cstdint>

struct GlobalConstants {
  static constexpr float GridStep = 0.5f;
  static constexpr std::int32_t buildLayer = 512;         // physics layer 9
  static constexpr std::int32_t ConnectionsLayer = 2048;  // physics layer 11

  struct Events {
    static constexpr const char* ModeSwitch = "modechange";
  };
};

// Switched off while a configuration window is open.
struct Game {
  static inline bool ActiveControls = true;
};
