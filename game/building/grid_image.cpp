#include "game/building/grid_image.h"

#include <cmath>

#include "engine/math/quat.h"
#include "engine/scene/transform.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/mutils.h"
#include "game/core/global_constants.h"

namespace {

constexpr float kOnGridTolerance = 1e-3f;

bool nearlyWhole(gw::Vec3 v) {
  return std::fabs(v.x - std::round(v.x)) < kOnGridTolerance && std::fabs(v.y - std::round(v.y)) < kOnGridTolerance &&
         std::fabs(v.z - std::round(v.z)) < kOnGridTolerance;
}

gw::Vec3 divide(gw::Vec3 v, gw::Vec3 by) {
  auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safe(v.x, by.x), safe(v.y, by.y), safe(v.z, by.z)};
}

bool uniform(gw::Vec3 scale) { return scale.x == scale.y && scale.y == scale.z && scale.x != 0; }

}  // namespace

// The pivot and the block's three grid steps, in grid steps of the group. A block is a child of
// its group, whose local values are its pose in the group already, unless the group is scaled
// unevenly (then a turn and a scale do not commute).
GridImage GridImage::measure(const bs_Structure& block, const bs_Group& group) {
  const gw::Transform& b = block.transform();
  const gw::Transform& g = group.transform();
  const bool local = b.parent() == &g && uniform(g.lossyScale());
  const gw::Quat turn = local ? b.localRotation() : g.rotation().inverse() * b.rotation();
  const gw::Vec3 scale = local ? b.localScale() : b.lossyScale();
  const gw::Vec3 unscale = local ? gw::Vec3::one() : g.lossyScale();
  const gw::Vec3 pivot =
      (local ? b.localPosition() : g.inverseTransformPoint(b.position())) / GlobalConstants::GridStep;
  const gw::Vec3 images[3] = {divide(turn * gw::Vec3{scale.x, 0, 0}, unscale),
                              divide(turn * gw::Vec3{0, scale.y, 0}, unscale),
                              divide(turn * gw::Vec3{0, 0, scale.z}, unscale)};
  GridImage image;
  image.onGrid_ = nearlyWhole(pivot);
  image.pivot_ = gw::Vec3i::roundFrom(pivot);
  for (int axis = 0; axis < 3 && image.onGrid_; ++axis) {
    image.onGrid_ = nearlyWhole(images[axis]);
    image.axes_[axis] = gw::Vec3i::roundFrom(images[axis]);
  }
  return image;
}

gw::Vec3i GridImage::offGridKey(const bs_Structure& block, const bs_Group& group, gw::Vec3i cell) {
  return mutils::partToGroupPoint(block, cell, group);
}
