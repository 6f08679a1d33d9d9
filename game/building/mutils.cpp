/*
 * Maps a block's cell to a group's grid by way of world space.
 */
#include "game/building/mutils.h"

#include "engine/scene/transform.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/core/global_constants.h"

gw::Vec3i mutils::partToGroupPoint(const bs_Structure& str, gw::Vec3i partPoint, const bs_Group& group) {
  const gw::Vec3 world = str.transform().transformPoint(partPoint.toVec3() * GlobalConstants::GridStep);
  // Rounds, since float error can leave 2.9999 where cell 3 is meant.
  return gw::Vec3i::roundFrom(group.transform().inverseTransformPoint(world) / GlobalConstants::GridStep);
}
