#pragma once
// The game's sandbox, reached from the main menu's Play: the gridded ground under a sky, the
// player, the build manager with the loaded catalogue, the quick bar with its starting items,
// the catalogue window, the on-screen controls switched by mode, the pause menu and the
// first run's controls help.
#include "engine/scene/world.h"

gw::SceneDefinition sandboxScene();
