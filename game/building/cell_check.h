#pragma once
// Whether a block shaped like `shape` fits at a pose: none of its cells taken in the groups that
// share `frame`'s grid, and nothing solid in any of them, except what is about to move away.
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace gw {
class Collider;
}
class bs_Group;
class bs_Structure;

// The placed block a collider belongs to (a bearing's collider belongs to no block).
bs_Structure* blockOfCollider(const gw::Collider& collider);

bool cellsFreeAt(const bs_Structure& shape, gw::Vec3 position, gw::Quat rotation, const bs_Group* frame,
                 const std::vector<const bs_Group*>& sharingFrame, const std::vector<const bs_Group*>& movingAway);
