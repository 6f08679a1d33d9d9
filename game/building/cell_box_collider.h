#pragma once
// A group's full cells as one collider: the cells of every block whose one box collider fills
// exactly its cells, merged into the fewest boxes greedy merging finds and merged again whenever
// the group's cells change. Those blocks' own colliders stay disabled while they are in the
// group; a look ray or an overlap that meets a box reports the block on the cell met, found
// through the group's cell map, so that aiming and building work as they did.
#include <vector>

#include "engine/physics/box_set_collider.h"
#include "game/building/cell_boxes.h"

namespace gw {
class BoxCollider;
}
class bs_Group;
class bs_Structure;

class CellBoxCollider final : public gw::BoxSetCollider {
 public:
  explicit CellBoxCollider(const bs_Group& group) : group_(group) {}

  // The merged boxes as they stand now, in the group's grid.
  std::vector<CellBox> cellBoxes() const;
  // The cells they must cover: every cell of the group's active blocks that merge.
  std::vector<gw::Vec3i> fullCells() const;

 protected:
  void collectBoxes(std::vector<gw::ColliderBox>& boxes) const override;
  gw::Collider& colliderAt(gw::Vec3 point, gw::Vec3 normal) override;
  void collidersOverlapping(gw::Vec3 center, gw::Vec3 halfExtents, gw::Quat rotation,
                            std::vector<gw::Collider*>& found) override;

 private:
  const bs_Group& group_;
};

// The block's one solid box collider, when it lies on `group`'s grid filling exactly the
// block's cells there and on the group's layer; none for any other block.
gw::BoxCollider* cellFillingCollider(const bs_Structure& block, const bs_Group& group);
