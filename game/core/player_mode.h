/*
 * Numbers the player's modes explicitly, from 0 to 5, in 32 bits.
 */
#pragma once
#include <cstdint>

enum class PlayerMode : std::int32_t {
  Normal = 0,
  inSeat = 1,
  BuildTool = 2,
  ConnectTool = 3,
  LiftPlace = 4,
  PaintTool = 5,
};
