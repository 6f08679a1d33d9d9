#pragma once
// A copy of a block template put on a prototype vehicle: under `parent` (or a root without one),
// carried by `carrier`, of kind Block unless told otherwise. Null, with a log line, when there
// is no template.
#include <string>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "game/prototypes/block_info.h"

gw::GameObject* spawnBlock(const gw::TemplateRef& block, gw::Vec3 position, gw::Quat rotation, gw::GameObject* parent,
                           gw::GameObject* carrier, VidBlock vid = VidBlock::Block);

// A new vehicle named `name`: a root with a Car at `position` and a body at the same place below
// it with a rigid body, kinematic or not; no blocks yet. Returns the body.
gw::GameObject& spawnVehicleBody(const std::string& name, gw::Vec3 position, bool kinematic);
