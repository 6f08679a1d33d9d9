#pragma once
// The menu buttons: load a scene of the build list, or quit.
#include "engine/scene/component.h"

class GameMenu : public gw::Component {
 public:
  // Replaces the current scene with build index `level` at the end of the frame.
  void LoadLevel(int level);
  void Quit();
};
