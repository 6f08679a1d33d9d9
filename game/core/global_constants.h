#pragma once
// Values every part of the game shares: the grid step, the physics layers, event names.
#include <cstdint>

#include "game/core/run_state.h"

struct GlobalConstants {
  static constexpr float GridStep = 0.5f;

  // Physics layers: objects are put on a layer by its index; queries aim with its mask.
  static constexpr int defaultLayerIndex = 0;
  static constexpr int playerLayerIndex = 8;        // the player's capsule: never ground to itself
  static constexpr int buildLayerIndex = 9;         // ground, blocks, the lift's deck: what is built on and aimed at
  static constexpr int ConnectionsLayerIndex = 11;  // connection nodes and wires
  static constexpr int liftSensorLayerIndex = 12;   // the lift's column, found by the player's lift ray
  static constexpr std::int32_t playerLayer = 1 << playerLayerIndex;
  static constexpr std::int32_t buildLayer = 1 << buildLayerIndex;
  static constexpr std::int32_t ConnectionsLayer = 1 << ConnectionsLayerIndex;
  static constexpr std::int32_t liftSensorLayer = 1 << liftSensorLayerIndex;

  struct Events {
    static constexpr const char* ModeSwitch = "modechange";
  };
};
static_assert(GlobalConstants::buildLayer == 512 && GlobalConstants::ConnectionsLayer == 2048 &&
              GlobalConstants::liftSensorLayer == 4096);

// Switched off while a configuration window is open; one value for the run of the game.
struct Game {
  static bool& ActiveControls() { return RunState<Controls>::current().active; }

 private:
  struct Controls {
    bool active = true;
  };
};
