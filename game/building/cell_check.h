#pragma once
// Whether a block shaped like `shape` fits at a pose: none of its cells taken in the groups that
// share `frame`'s grid, and nothing solid in any of them, except what is about to move away.
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

class bs_Group;
class bs_Structure;

bool cellsFreeAt(const bs_Structure& shape, gw::Vec3 position, gw::Quat rotation, const bs_Group* frame,
                 const std::vector<const bs_Group*>& sharingFrame, const std::vector<const bs_Group*>& movingAway);
