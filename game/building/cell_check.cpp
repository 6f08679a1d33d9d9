/*
 * Tests a posed shape cell by cell, first by key in the group maps, then by a box query against
 * the colliders. The first obstruction ends the test with false. blockOfCollider traces a hit back
 * to its block, which decides whether the hit may be ignored.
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

}  // namespace

bs_Structure* blockOfCollider(const gw::Collider& collider) {
  // Climbs the parents because a collider may sit on a child object; a structure tagged Bearing
  // does not end the climb.
  for (const gw::Transform* at = &collider.transform(); at; at = at->parent())
    if (auto* block = at->gameObject().getComponent<bs_Structure>(); block && !at->gameObject().compareTag("Bearing"))
      return block;
  return nullptr;
}

bool cellsFreeAt(const bs_Structure& shape, gw::Vec3 position, gw::Quat rotation, const bs_Group* frame,
                 const std::vector<const bs_Group*>& sharingFrame, const std::vector<const bs_Group*>& movingAway) {
  const gw::Vec3 probe{kCellProbe, kCellProbe, kCellProbe};
  for (const StructurePart& part : shape.parts) {
    const gw::Vec3 cell = position + rotation * (part.pos.toVec3() * GlobalConstants::GridStep);
    // Without a frame there is no grid to key into, so sharingFrame goes unread and the physics
    // query alone decides.
    if (frame) {
      // Rounding absorbs float error: a local coordinate of 2.9999 steps gives key 3.
      const gw::Vec3i key =
          gw::Vec3i::roundFrom(frame->transform().inverseTransformPoint(cell) / GlobalConstants::GridStep);
      if (taken(*frame, key)) return false;
      for (const bs_Group* group : sharingFrame)
        if (taken(*group, key)) return false;
    }
    for (const gw::Collider* collider : gw::Physics::overlapBox(cell, probe, rotation, GlobalConstants::buildLayer)) {
      if (collider->isTrigger()) continue;
      const bs_Structure* other = blockOfCollider(*collider);
      if (!other) return false;  // the ground, the lift, anything solid
      if (other->gameObject().name() == "prev") continue;
      // This exempts colliders only; a key taken in the maps above has already failed the test.
      if (std::find(movingAway.begin(), movingAway.end(), other->group.get()) != movingAway.end()) continue;
      return false;
    }
  }
  return true;
}
