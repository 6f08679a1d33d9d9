#pragma once
// The player mode: one value for the run of the game, Normal at its start and kept over a scene
// reload (the new scene announces the mode it inherits), changed only through setMode,
// which announces every change (even to the same mode) on the bus as a ModeChange.
//
// The mode is read: `mode` is its only copy, and whoever needs it in a frame reads it here. The
// announcement is heard only by those that act at the moment of a change (the build preview,
// the panels, the camera's connect-tool view); none of them keeps the mode it heard.
#include "engine/scene/component.h"
#include "game/core/player_mode.h"
#include "game/core/run_state.h"

class ModeController : public gw::Component {
 public:
  static PlayerMode mode() { return RunState<CurrentMode>::current().mode; }

  static void setMode(PlayerMode newmode);

 protected:
  // Listeners that registered while the scene started learn the mode in force.
  void start() override;

 private:
  struct CurrentMode {
    PlayerMode mode = PlayerMode::Normal;
  };
  static void announce();
};
