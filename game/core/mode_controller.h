#pragma once
// The player mode: one process-wide value, changed only through setMode, which announces every
// change (even to the same mode) on the bus as a ModeChange.
//
// The mode is read: `mode` is its only copy, and whoever needs it in a frame reads it here. The
// announcement is heard only by those that act at the moment of a change (the build preview,
// the panels, the camera's connect-tool view); none of them keeps the mode it heard.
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
