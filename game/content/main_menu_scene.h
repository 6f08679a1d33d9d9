#pragma once
// The main menu, scene 0 of the build list: Play (the sandbox), Guided build (the sandbox with
// the guide's hints), one button per prototype scene, Settings and Quit. Each scene button is named after what it
// opens, so scripts can click it.
#include <string>
#include <vector>

#include "engine/scene/world.h"

struct MenuChoice {
  std::string button;    // the button object's name
  std::string labelKey;  // its caption's localization key
  int buildIndex;
};

// Play first, then the prototype scenes, given where the sandbox and the first prototype stand
// in the build list.
std::vector<MenuChoice> menuChoices(int sandboxIndex, int firstPrototypeIndex);
gw::SceneDefinition mainMenuScene(std::vector<MenuChoice> choices);
