#pragma once
// The kinds of mechanism block a control connection can belong to. The values are stored in
// save files through the configuration type, so they never change.
#include <cstdint>

enum class ConnectTypes : std::int32_t {
  Seat = 0,
  Motor = 1,
  Rotator = 2,
  Bearing = 3,
  Button = 4,
};
