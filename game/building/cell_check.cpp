/*
 * Decides whether a block may stand at a pose, in two ways for each cell: by grid key in the
 * groups' cell maps, then by overlap boxes in the physics scene. whatIs sorts each collider met
 * into nothing, block or world, using blockOfCollider to find its owner. A block whose solid
 * stands out beyond its cells gets a second, larger probe that only other blocks can fail. The
 * larger probe comes from comparing two bounds, of the colliders and of the cells, both in the
 * block's own axes.
 */
#include "game/building/cell_check.h"

#include <algorithm>

#include "engine/math/vec3i.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/core/global_constants.h"

namespace {

// A little less than half a cell: a box this size at a cell's centre touches only what is in it.
constexpr float kCellProbe = GlobalConstants::GridStep * 0.4f;

bool taken(const bs_Group& group, gw::Vec3i key) { return group.group_parts.contains(key); }

// The half extents of the box round a collider's shape, in its object's axes.
gw::Vec3 halfExtentsOf(const gw::ColliderShape& shape) {
  using Kind = gw::ColliderShape::Kind;
  if (shape.kind == Kind::Box) return shape.size * 0.5f;
  if (shape.kind == Kind::Sphere) return gw::Vec3::one() * shape.radius;
  // What is left has a height and an axis: half the height along that axis, the radius across it.
  const float along = shape.height / 2;
  switch (shape.axis) {
    case gw::ColliderShape::Axis::X: return {along, shape.radius, shape.radius};
    case gw::ColliderShape::Axis::Y: return {shape.radius, along, shape.radius};
    case gw::ColliderShape::Axis::Z: return {shape.radius, shape.radius, along};
  }
  return {};
}

// Starts inside out, so the first point sets both ends. If nothing is added, it stays inverted,
// and cellProbeOf then finds no overhang on any side.
struct Bounds {
  gw::Vec3 low{1e9f, 1e9f, 1e9f};
  gw::Vec3 high{-1e9f, -1e9f, -1e9f};
  void add(gw::Vec3 p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
};

// The solid colliders of the block, in the block's own axes.
Bounds solidBounds(const bs_Structure& shape) {
  Bounds bounds;
  const gw::Transform& frame = shape.transform();
  for (const gw::Collider* collider : shape.gameObject().getComponentsInChildren<gw::Collider>(true)) {
    if (collider->isTrigger() || blockOfCollider(*collider) != &shape) continue;
    const gw::ColliderShape geometry = collider->shape();
    const gw::Vec3 half = halfExtentsOf(geometry);
    for (int corner = 0; corner < 8; ++corner) {
      const gw::Vec3 offset{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                            corner & 4 ? half.z : -half.z};
      // The corner goes from the collider's axes to the world and then into the block's, since a
      // collider's object may be turned or moved within the block.
      bounds.add(frame.inverseTransformPoint(collider->transform().transformPoint(geometry.center + offset)));
    }
  }
  return bounds;
}

Bounds cellBounds(const bs_Structure& shape) {
  Bounds bounds;
  const gw::Vec3 half = gw::Vec3::one() * (GlobalConstants::GridStep / 2);
  for (const StructurePart& part : shape.parts) {
    const gw::Vec3 centre = part.pos.toVec3() * GlobalConstants::GridStep;
    bounds.add(centre - half);
    bounds.add(centre + half);
  }
  return bounds;
}

}  // namespace

// Climbs from the collider's own object towards the root and takes the nearest block. An object
// tagged as a bearing is passed over and the climb goes on from its parent.
bs_Structure* blockOfCollider(const gw::Collider& collider) {
  for (const gw::Transform* at = &collider.transform(); at; at = at->parent())
    if (auto* block = at->gameObject().getComponent<bs_Structure>(); block && !at->gameObject().compareTag("Bearing"))
      return block;
  return nullptr;
}

gw::Vec3 cellProbeOf(const bs_Structure& shape) {
  // The cell probe (see cellsFreeAt) and what stands beyond the cells.
  const Bounds solid = solidBounds(shape);
  const Bounds cells = cellBounds(shape);
  // The probe is symmetric about the cell, so the larger overhang of the two sides counts. In grid
  // steps, a solid from -0.7 to 0.6 on cells from -0.5 to 0.5 gives 0.2, and so a probe of 0.4 +
  // 0.2 = 0.6.
  auto beyond = [](float low, float high, float cellLow, float cellHigh) {
    return std::max({0.0f, cellLow - low, high - cellHigh});
  };
  return gw::Vec3{kCellProbe, kCellProbe, kCellProbe} +
         gw::Vec3{beyond(solid.low.x, solid.high.x, cells.low.x, cells.high.x),
                  beyond(solid.low.y, solid.high.y, cells.low.y, cells.high.y),
                  beyond(solid.low.z, solid.high.z, cells.low.z, cells.high.z)};
}

namespace {

// What a collider found in a probe stands for: nothing in the way (a trigger, the preview, a block
// about to move away), another block, or the world (the ground, the lift, anything solid).
enum class Found { Nothing, Block, World };

Found whatIs(const gw::Collider& collider, const std::vector<const bs_Group*>& movingAway) {
  if (collider.isTrigger()) return Found::Nothing;
  const bs_Structure* other = blockOfCollider(collider);
  if (!other) return Found::World;
  if (other->gameObject().name() == "prev") return Found::Nothing;
  // The whole group counts as moving, so each of its blocks is ignored.
  const bool moving = std::find(movingAway.begin(), movingAway.end(), other->group.get()) != movingAway.end();
  return moving ? Found::Nothing : Found::Block;
}

}  // namespace

bool clearOfBlocks(gw::Vec3 cell, gw::Vec3 probe, gw::Quat rotation, const std::vector<const bs_Group*>& movingAway) {
  for (const gw::Collider* collider : gw::Physics::overlapBox(cell, probe, rotation, GlobalConstants::buildLayer))
    if (whatIs(*collider, movingAway) == Found::Block) return false;
  return true;
}

bool cellsFreeAt(const bs_Structure& shape, gw::Vec3 position, gw::Quat rotation, const bs_Group* frame,
                 const std::vector<const bs_Group*>& sharingFrame, const std::vector<const bs_Group*>& movingAway) {
  const gw::Vec3 probe{kCellProbe, kCellProbe, kCellProbe};
  // Worked out once before the loop, because it goes through all the block's colliders.
  const gw::Vec3 treadProbe = cellProbeOf(shape);
  for (const StructurePart& part : shape.parts) {
    // Part positions are in the block's own grid, so the offset is turned first and then moved to
    // the pose.
    const gw::Vec3 cell = position + rotation * (part.pos.toVec3() * GlobalConstants::GridStep);
    if (frame) {
      // Rounding absorbs small errors in the pose: a centre at 2.98 cells is key 3. The groups in
      // sharingFrame use the same grid, so one key serves them all.
      const gw::Vec3i key =
          gw::Vec3i::roundFrom(frame->transform().inverseTransformPoint(cell) / GlobalConstants::GridStep);
      // movingAway is not consulted for keys: a cell held in these maps refuses the pose even if
      // its group is in that list.
      if (taken(*frame, key)) return false;
      for (const bs_Group* group : sharingFrame)
        if (taken(*group, key)) return false;
    }
    for (const gw::Collider* collider : gw::Physics::overlapBox(cell, probe, rotation, GlobalConstants::buildLayer))
      if (whatIs(*collider, movingAway) != Found::Nothing) return false;
    // Without overhang the two probes are exactly equal, as zero was added, and the second query
    // is skipped. The larger probe ignores the world, so a tread reaching into the ground does not
    // refuse the pose.
    if (treadProbe != probe && !clearOfBlocks(cell, treadProbe, rotation, movingAway)) return false;
  }
  return true;
}
