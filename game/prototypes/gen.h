#pragma once
// One block of a prototype vehicle or test grid, shared by the neighbour checks and the
// crafting prototypes. Records are held by pointer: a block's BlockInfo and its vehicle's list
// name the same record, and removal from a list goes by identity.
#include <memory>

#include "engine/math/vec3i.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

class BlockInfo;

struct Gen {
  gw::Vec3i Position;     // the block's cell, in half units of its vehicle's body
  bool proverka = false;  // visited by the current neighbour check
  gw::Ref<gw::GameObject> obj_pos;
  gw::Ref<BlockInfo> BI;
};

using GenPtr = std::shared_ptr<Gen>;
