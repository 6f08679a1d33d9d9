/*
 * Finds the groups on the two sides of a bearing through the structure component of each block.
 */
#include "game/mechanisms/bs_bearing.h"

#include "engine/scene/game_object.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"

namespace {
// Null when the block, its structure or its group is missing, so callers must check.
bs_Group* groupOfBlock(const gw::GameObject* block) {
  const bs_Structure* structure = block ? block->getComponent<bs_Structure>() : nullptr;
  return structure ? structure->group.get() : nullptr;
}
}  // namespace

bs_Group* bs_Bearing::group() const {
  const gw::Transform* parent = transform().parent();
  return groupOfBlock(parent ? &parent->gameObject() : nullptr);
}

bs_Group* bs_Bearing_target::group() const { return groupOfBlock(&gameObject()); }
