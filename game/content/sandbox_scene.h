#pragma once
// The game's sandbox, scene 0 of the build list: the gridded ground under a sky, the player,
// the build manager with the loaded catalogue, the quick bar with its starting items, the
// catalogue window, and the on-screen controls switched by mode.
#include "engine/scene/world.h"

gw::SceneDefinition sandboxScene();
