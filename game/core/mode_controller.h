#pragma once
// The player mode: one process-wide value, changed only through setMode, which announces every
// change (even to the same mode) as "modechange" with the entry "state" on the bus.
#include "engine/scene/component.h"
#include "game/core/player_mode.h"

class ModeController : public gw::Component {
 public:
  static inline PlayerMode mode = PlayerMode::Normal;

  static void setMode(PlayerMode newmode);

 protected:
  // Listeners that registered while the scene started learn the mode in force, which may be
  // one left over from before a scene load.
  void start() override;

 private:
  static void announce();
};
