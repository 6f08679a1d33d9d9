#pragma once
// The menu buttons: load a scene of the build list, or quit.
#include "engine/scene/component.h"

class GameMenu : public gw::Component {
 public:
  // The main menu's place in the build list: where "Main menu" buttons lead.
  static constexpr int kMainMenuBuildIndex = 0;

  // Replaces the current scene with build index `level` at the end of the frame.
  void LoadLevel(int level);
  void Quit();
};
