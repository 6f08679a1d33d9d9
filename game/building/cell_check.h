#pragma once
// Whether a block shaped like `shape` fits at a pose: none of its cells taken in the groups that
// share `frame`'s grid, and nothing solid in any of them, except what is about to move away. Each
// cell is probed with a box a tenth of a cell short of it, so that neighbours touching face to
// face do not count.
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

// Half the edge of the box tested in each cell of `shape` against other blocks, in the block's
// axes: the cell probe, grown by as far as the block's solid stands beyond its cells (a wheel's
// tread), so that two treads that would pass through each other count. Reads the colliders:
// compute it once per shape where it runs often.
gw::Vec3 cellProbeOf(const bs_Structure& shape);
// Whether the box of half extents `probe` round `cell` is clear of placed blocks, the preview
// and the groups of `movingAway` aside. The ground and the lift's deck do not count: a tread
// sinks into them a little by design, to lift a chassis of blocks its own size off them.
bool clearOfBlocks(gw::Vec3 cell, gw::Vec3 probe, gw::Quat rotation, const std::vector<const bs_Group*>& movingAway);

bool cellsFreeAt(const bs_Structure& shape, gw::Vec3 position, gw::Quat rotation, const bs_Group* frame,
                 const std::vector<const bs_Group*>& sharingFrame, const std::vector<const bs_Group*>& movingAway);
