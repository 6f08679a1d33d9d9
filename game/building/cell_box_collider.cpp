/*
 * Turns the cells marked full in a group's map into the boxes the group collides with, and turns
 * contacts with those boxes back into single blocks. Going one way, the marked keys pass through
 * mergeCells and are scaled to the group's local space; going the other, a world position becomes
 * a grid key and the map names the block there. The class itself holds only the group, so each
 * call reads the map as it stands. cellFillingCollider is the separate test of whether a block's
 * own collider matches its cells closely enough to be replaced by them.
 */
#include "game/building/cell_box_collider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/scene/game_object.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/cell_check.h"
#include "game/core/global_constants.h"

namespace {

constexpr float kStep = GlobalConstants::GridStep;
// How far, in cells, a collider's face may lie from its cell's face and still fill it.
constexpr float kFillTolerance = 1e-3f;

gw::Vec3 lower(gw::Vec3 a, gw::Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
gw::Vec3 upper(gw::Vec3 a, gw::Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
bool near(gw::Vec3 a, gw::Vec3 b) {
  return std::fabs(a.x - b.x) < kFillTolerance && std::fabs(a.y - b.y) < kFillTolerance &&
         std::fabs(a.z - b.z) < kFillTolerance;
}

// The collider the boxes stand in for on the block, while they do and the block is active.
gw::Collider* standingInFor(const bs_Structure* block) {
  return block && block->gameObject().activeInHierarchy() ? block->boxStoodInFor() : nullptr;
}

}  // namespace

std::vector<gw::Vec3i> CellBoxCollider::fullCells() const { return group_.group_parts.fullKeys(); }

std::vector<CellBox> CellBoxCollider::cellBoxes() const { return mergeCells(fullCells()); }

// The cells are read once and kept, so that the assertion compares the boxes with the very list
// they were merged from.
void CellBoxCollider::collectBoxes(std::vector<gw::ColliderBox>& boxes) const {
  const std::vector<gw::Vec3i> cells = fullCells();
  const std::vector<CellBox> merged = mergeCells(cells);
  assert(boxesCoverExactly(merged, cells));
  boxes.reserve(merged.size());
  // Keys name cell centres, so the centre is the mean of both ends and the size counts both end
  // cells: low (0,0,0) and high (2,0,0) give centre (1,0,0) and size (3,1,1), in steps.
  for (const CellBox& box : merged)
    boxes.push_back(
        {(box.low + box.high).toVec3() * (kStep / 2), (box.high - box.low + gw::Vec3i{1, 1, 1}).toVec3() * kStep});
}

// Half a cell in from the face met is the cell met.
gw::Collider& CellBoxCollider::colliderAt(gw::Vec3 point, gw::Vec3 normal) {
  // A point on a face lies halfway between two keys, where rounding could pick either. With the
  // normal along +x, a hit at 0.5 cells moves back to 0, the middle of the cell that was hit.
  const gw::Vec3 inside = group_.transform().inverseTransformPoint(point - normal * (kStep / 2));
  gw::Collider* own = standingInFor(group_.group_parts.find(gw::Vec3i::roundFrom(inside / kStep)));
  return own ? *own : *this;
}

// The blocks on the cells that the query box's bounds in the group's grid reach, faces touching
// included; the set itself when none stands there (a box met at a rounding edge).
void CellBoxCollider::collidersOverlapping(gw::Vec3 center, gw::Vec3 halfExtents, gw::Quat rotation,
                                           std::vector<gw::Collider*>& found) {
  // Bounds start inside out, so the first corner replaces both ends.
  gw::Vec3 low{1e30f, 1e30f, 1e30f}, high = -low;
  // Each bit of the counter picks the sign on one axis: corner 5 is +x, -y, +z. All eight are
  // needed because the query box may be turned against the grid.
  for (int corner = 0; corner < 8; ++corner) {
    const gw::Vec3 offset{corner & 1 ? halfExtents.x : -halfExtents.x, corner & 2 ? halfExtents.y : -halfExtents.y,
                          corner & 4 ? halfExtents.z : -halfExtents.z};
    const gw::Vec3 local = group_.transform().inverseTransformPoint(center + rotation * offset) / kStep;
    low = lower(low, local);
    high = upper(high, local);
  }
  // Cell k spans k - 0.5 to k + 0.5, so a query from 0.5 to 1.5 gives the range 0 to 2: cells 0
  // and 2 are only touched at a face but still count.
  const gw::Vec3i from{static_cast<int>(std::ceil(low.x - 0.5f)), static_cast<int>(std::ceil(low.y - 0.5f)),
                       static_cast<int>(std::ceil(low.z - 0.5f))};
  const gw::Vec3i to{static_cast<int>(std::floor(high.x + 0.5f)), static_cast<int>(std::floor(high.y + 0.5f)),
                     static_cast<int>(std::floor(high.z + 0.5f))};
  const std::size_t before = found.size();
  const auto report = [&](const bs_Structure* block) {
    gw::Collider* own = standingInFor(block);
    // A block of several cells comes up once for each cell in range, so repeats are dropped.
    if (own && std::find(found.begin(), found.end(), own) == found.end()) found.push_back(own);
  };
  const bool reachesCells = to.x >= from.x && to.y >= from.y && to.z >= from.z;
  // Walks whichever is smaller, the range or the map: a 3 x 3 x 3 range costs 27 look-ups, but a
  // group of 20 cells is scanned entry by entry instead. The product is taken in double because a
  // huge query would overflow an int.
  const double span = double(to.x - from.x + 1) * (to.y - from.y + 1) * (to.z - from.z + 1);
  if (reachesCells && span <= static_cast<double>(group_.group_parts.size())) {
    for (int z = from.z; z <= to.z; ++z)
      for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x) report(group_.group_parts.find({x, y, z}));
  } else if (reachesCells) {
    for (const CellMap::Entry& entry : group_.group_parts) {
      const gw::Vec3i k = entry.key;
      if (k.x >= from.x && k.y >= from.y && k.z >= from.z && k.x <= to.x && k.y <= to.y && k.z <= to.z)
        report(entry.block);
    }
  }
  if (found.size() == before && std::find(found.begin(), found.end(), this) == found.end()) found.push_back(this);
}

// Rules out blocks in stages: exactly one solid collider and that a box, the same layer, cells
// that form a full cuboid, and last the box's faces against the cuboid's faces.
gw::BoxCollider* cellFillingCollider(const bs_Structure& block, const bs_Group& group) {
  gw::BoxCollider* box = nullptr;
  for (gw::Collider* collider : block.gameObject().getComponentsInChildren<gw::Collider>()) {
    if (collider->isTrigger() || blockOfCollider(*collider) != &block) continue;
    auto* candidate = dynamic_cast<gw::BoxCollider*>(collider);
    if (!candidate || box) return nullptr;
    box = candidate;
  }
  if (!box || box->gameObject().layer() != group.gameObject().layer() || block.parts.empty()) return nullptr;
  const GridImage& image = block.imageIn(group);
  // The first part seeds both ends, which is why a block without parts has to be turned away
  // above.
  gw::Vec3i cellLow = image.key(block, group, block.parts.front().pos), cellHigh = cellLow;
  for (const StructurePart& part : block.parts) {
    const gw::Vec3i key = image.key(block, group, part.pos);
    cellLow = {std::min(cellLow.x, key.x), std::min(cellLow.y, key.y), std::min(cellLow.z, key.z)};
    cellHigh = {std::max(cellHigh.x, key.x), std::max(cellHigh.y, key.y), std::max(cellHigh.z, key.z)};
  }
  const gw::Vec3i extent = cellHigh - cellLow + gw::Vec3i{1, 1, 1};
  // With one part to a cell, the count equals the volume only when the cuboid has no gaps: an L of
  // three cells spans 2 x 2 x 1 = 4 and is refused.
  if (static_cast<std::size_t>(extent.x) * extent.y * extent.z != block.parts.size()) return nullptr;
  // The box's bounds in the group's grid: its centre there, give or take the sum of its three
  // half axes there, taken one by one (as its eight corners would give them).
  const gw::Transform& boxNode = box->transform();
  const gw::Transform& groupNode = group.transform();
  const gw::Vec3 half = box->size() / 2;
  const gw::Vec3 middle = groupNode.inverseTransformPoint(boxNode.transformPoint(box->center())) / kStep;
  gw::Vec3 reach;
  for (const gw::Vec3 axis : {gw::Vec3{half.x, 0, 0}, gw::Vec3{0, half.y, 0}, gw::Vec3{0, 0, half.z}}) {
    // Transformed as a vector, so that the nodes' positions do not enter into it. A one-cell box
    // turned 45 degrees about z reaches about 0.707 along x instead of 0.5, and so fails the
    // comparison below.
    const gw::Vec3 there = groupNode.inverseTransformVector(boxNode.transformVector(axis)) / kStep;
    reach += gw::Vec3{std::fabs(there.x), std::fabs(there.y), std::fabs(there.z)};
  }
  const gw::Vec3 low = middle - reach, high = middle + reach;
  const gw::Vec3 halfCell{0.5f, 0.5f, 0.5f};
  return near(low, cellLow.toVec3() - halfCell) && near(high, cellHigh.toVec3() + halfCell) ? box : nullptr;
}
