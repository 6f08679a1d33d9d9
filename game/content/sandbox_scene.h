#pragma once
// The game's sandbox, scene 0 of the build list. A placeholder for now: ground to build on, a
// light and a camera; the game's own pieces are assembled into it later.
#include "engine/scene/world.h"

gw::SceneDefinition sandboxScene();
