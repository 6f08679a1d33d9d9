#pragma once
// Where a block's cells lie in a group's grid: the key of its pivot and the images of its three
// grid steps, so that the key of any cell (mutils::partToGroupPoint) is integer arithmetic.
// Placed blocks stand on their group's grid turned by quarter turns, so both are whole grid
// vectors; a block off the grid is mapped cell by cell, as partToGroupPoint does.
#include <cstdint>

#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"
#include "engine/scene/transform.h"

class bs_Group;
class bs_Structure;

class GridImage {
 public:
  static GridImage measure(const bs_Structure& block, const bs_Group& group);

  gw::Vec3i key(const bs_Structure& block, const bs_Group& group, gw::Vec3i cell) const {
    if (!onGrid_) return offGridKey(block, group, cell);
    return pivot_ + axes_[0] * cell.x + axes_[1] * cell.y + axes_[2] * cell.z;
  }

  // A direct child's cells follow from its own local values (and the group's scale) alone, so
  // an image stamped with them holds until one of them changes.
  bool holdsIn(const gw::Transform& groupNode) const {
    return blockNode_ && stampedIn_ == &groupNode && blockNode_->parent() == &groupNode &&
           blockNode_->localVersion() == blockVersion_ && groupScale_ == groupNode.lossyScale();
  }
  // Stamps the image with the block's place as it stands now; it holds only for a direct child.
  void stamp(const gw::Transform& blockNode, const gw::Transform& groupNode) {
    blockNode_ = &blockNode;
    stampedIn_ = blockNode.parent() == &groupNode ? &groupNode : nullptr;
    blockVersion_ = blockNode.localVersion();
    groupScale_ = groupNode.lossyScale();
  }

 private:
  static gw::Vec3i offGridKey(const bs_Structure& block, const bs_Group& group, gw::Vec3i cell);

  const gw::Transform* blockNode_ = nullptr;
  const gw::Transform* stampedIn_ = nullptr;
  std::uint64_t blockVersion_ = 0;
  gw::Vec3 groupScale_;
  bool onGrid_ = false;
  gw::Vec3i pivot_;
  gw::Vec3i axes_[3];
};
