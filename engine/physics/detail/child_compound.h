#pragma once
// ChildCompound: a body's compound shape, written in bulk (private). Bullet keeps the children
// of a compound in a dynamic AABB tree grown one insertion at a time, and children inserted in
// spatial order (the blocks of a construction, row by row) make it a chain hundreds of levels
// deep that every query and every re-insertion walks. This shape instead takes all its
// children at once and builds the tree once, balanced, so a body pays for its colliders once
// per change however many of them changed.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace gw::detail {

class ChildCompound : public btCompoundShape {
 public:
  struct Child {
    btCollisionShape* shape;
    btTransform pose;
  };

  ChildCompound() : btCompoundShape(true) {}

  // Replaces every child. The tree and the bounds wait for setPoses: only the children's
  // shapes and poses may be read in between (as the principal axes are found).
  void assign(const std::vector<Child>& children);
  // The poses of every child, in child order, then the tree and the bounds once.
  void setPoses(const std::vector<btTransform>& poses);

 private:
  struct LeafBox;
  void rebuildTree();
  btDbvtNode* buildSubtree(int* first, int* last, const std::vector<LeafBox>& boxes, btDbvtNode* parent);
};

}  // namespace gw::detail
