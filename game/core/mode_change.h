#pragma once
// A change of the player mode as the bus carries it: "modechange" with the new mode in "state".
// Made and read only here, so no listener spells the entry or casts the payload itself.
#include <optional>

#include "game/core/event_manager.h"
#include "game/core/player_mode.h"

struct ModeChange {
  PlayerMode state = PlayerMode::Normal;

  EventPayload payload() const;
  // The change a delivery carries; none when it has no mode in "state".
  static std::optional<ModeChange> from(const EventPayload* payload);
};
