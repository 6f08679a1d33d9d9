#include "game/building/connected_piece.h"

#include <cmath>

#include "engine/math/quat.h"
#include "engine/scene/transform.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/mutils.h"
#include "game/core/global_constants.h"

namespace {

constexpr int kFaceCount = 6;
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

// A block's cells in the group's grid: the keys of mutils::partToGroupPoint. Placed blocks stand
// on their group's grid turned by quarter turns, so the pivot's key and the images of the
// block's axes are whole grid vectors and each key is integer arithmetic, which spares the walk
// two transforms per face. A block off the grid is mapped cell by cell as partToGroupPoint does.
class BlockInGroupGrid {
 public:
  BlockInGroupGrid(const bs_Structure& block, const bs_Group& group) : block_(&block), group_(&group) {
    gw::Vec3 pivot;
    gw::Vec3 images[3];
    imagesInGroup(block.transform(), group.transform(), pivot, images);
    onGrid_ = nearlyWhole(pivot);
    pivot_ = gw::Vec3i::roundFrom(pivot);
    for (int axis = 0; axis < 3 && onGrid_; ++axis) {
      onGrid_ = nearlyWhole(images[axis]);
      axes_[axis] = gw::Vec3i::roundFrom(images[axis]);
    }
  }

  gw::Vec3i key(gw::Vec3i cell) const {
    if (!onGrid_) return mutils::partToGroupPoint(*block_, cell, *group_);
    return pivot_ + axes_[0] * cell.x + axes_[1] * cell.y + axes_[2] * cell.z;
  }

 private:
  // The pivot and the block's three grid steps, in grid steps of the group. A block is a child
  // of its group, whose local values are its pose in the group already, unless the group is
  // scaled unevenly (then a turn and a scale do not commute).
  static void imagesInGroup(const gw::Transform& block, const gw::Transform& group, gw::Vec3& pivot,
                            gw::Vec3 (&images)[3]) {
    const bool local = block.parent() == &group && uniform(group.lossyScale());
    const gw::Quat turn = local ? block.localRotation() : group.rotation().inverse() * block.rotation();
    const gw::Vec3 scale = local ? block.localScale() : block.lossyScale();
    const gw::Vec3 unscale = local ? gw::Vec3::one() : group.lossyScale();
    pivot = (local ? block.localPosition() : group.inverseTransformPoint(block.position())) / GlobalConstants::GridStep;
    images[0] = divide(turn * gw::Vec3{scale.x, 0, 0}, unscale);
    images[1] = divide(turn * gw::Vec3{0, scale.y, 0}, unscale);
    images[2] = divide(turn * gw::Vec3{0, 0, scale.z}, unscale);
  }

  const bs_Structure* block_;
  const bs_Group* group_;
  bool onGrid_ = false;
  gw::Vec3i pivot_;
  gw::Vec3i axes_[3];
};

// Where the walk stands on one block: the next part and face to look through. An explicit
// stack of these replaces the recursion, so a chain of 100,000 blocks cannot exhaust the
// call stack, while the visiting order stays that of the recursive walk.
struct Cursor {
  bs_Structure* block;
  BlockInGroupGrid grid;
  std::size_t part = 0;
  int face = 0;
};

// The next unmarked neighbour seen from the cursor, which moves past it; none when every face
// of every part has been looked through.
bs_Structure* nextNeighbour(Cursor& at, const bs_Group& group, int jobInx) {
  const std::vector<StructurePart>& parts = at.block->parts;
  for (; at.part < parts.size(); ++at.part, at.face = 0) {
    const StructurePart& part = parts[at.part];
    if (!part.connections.exist()) continue;
    while (at.face < kFaceCount) {
      const gw::Vec3i dir = kFaceDirections[at.face++];
      if (!part.connections.existVec(dir)) continue;
      const auto found = group.group_parts.find(at.grid.key(part.pos + dir));
      if (found == group.group_parts.end()) continue;
      bs_Structure* neighbour = found->second.get();
      if (neighbour && neighbour->status < jobInx) return neighbour;
    }
  }
  return nullptr;
}

}  // namespace

void floodConnectedPiece(const bs_Group& group, bs_Structure& start, int jobInx, std::vector<bs_Structure*>& piece) {
  std::vector<Cursor> stack;
  stack.push_back({&start, BlockInGroupGrid(start, group)});
  while (!stack.empty()) {
    bs_Structure* neighbour = nextNeighbour(stack.back(), group, jobInx);
    if (!neighbour) {
      stack.pop_back();
      continue;
    }
    neighbour->status = jobInx;
    piece.push_back(neighbour);
    stack.push_back({neighbour, BlockInGroupGrid(*neighbour, group)});
  }
}
