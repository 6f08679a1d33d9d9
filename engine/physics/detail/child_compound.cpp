/*
 * Turns a flat list of child shapes and poses into a Bullet compound with a balanced tree. Work
 * comes in two stages: assign fills the child array and leaves the tree empty, then setPoses
 * writes the poses, rebuilds the tree and recomputes the bounds. The tree nodes and the child
 * array refer to each other, by child index one way and by m_node the other, so both have to
 * describe the same set of children.
 */
#include "engine/physics/detail/child_compound.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <numeric>

namespace gw::detail {
// One child's bounds in the compound's frame, stored at the child's index. The centre is kept
// beside them because the sort key is read many times.
struct ChildCompound::LeafBox {
  btDbvtVolume volume;
  btVector3 center;
};

namespace {

// Allocated as btDbvt allocates its nodes, so that the tree frees them as its own.
btDbvtNode* newNode(btDbvtNode* parent) {
  auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  node->parent = parent;
  return node;
}

}  // namespace

void ChildCompound::assign(const std::vector<Child>& children) {
  // The old leaves hold indices into the old child array, so they go before it is resized.
  m_dynamicAabbTree->clear();
  m_children.resize(static_cast<int>(children.size()));
  for (std::size_t i = 0; i < children.size(); ++i) {
    btCompoundShapeChild& child = m_children[static_cast<int>(i)];
    child.m_transform = children[i].pose;
    child.m_childShape = children[i].shape;
    child.m_childShapeType = children[i].shape->getShapeType();
    child.m_childMargin = children[i].shape->getMargin();
    child.m_node = nullptr;
  }
  // Bullet's compound algorithms compare this number with the one they last saw and rebuild their
  // per-child state when it differs.
  ++m_updateRevision;
}

void ChildCompound::setPoses(const std::vector<btTransform>& poses) {
  // Needs at least one pose per child, in the order given to assign.
  for (int i = 0; i < m_children.size(); ++i) m_children[i].m_transform = poses[static_cast<std::size_t>(i)];
  rebuildTree();
  recalculateLocalAabb();
}

// Top down, each node split at the median of its leaves' centres along their widest spread:
// a balanced tree in n log n, where Bullet's one-by-one insertion would walk an ever deeper
// tree for every child.
void ChildCompound::rebuildTree() {
  btDbvt& tree = *m_dynamicAabbTree;
  tree.clear();
  const int count = m_children.size();
  // buildSubtree reads its first element, so it needs at least one leaf; a cleared tree already
  // stands for no children.
  if (count == 0) return;
  std::vector<LeafBox> boxes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const btCompoundShapeChild& child = m_children[i];
    btVector3 min, max;
    child.m_childShape->getAabb(child.m_transform, min, max);
    boxes[static_cast<std::size_t>(i)] = {btDbvtVolume::FromMM(min, max), (min + max) * btScalar(0.5)};
  }
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  tree.m_root = buildSubtree(order.data(), order.data() + count, boxes, nullptr);
  // The nodes are linked directly, not inserted through btDbvt, so its leaf count is set by hand.
  tree.m_leaves = count;
}

btDbvtNode* ChildCompound::buildSubtree(int* first, int* last, const std::vector<LeafBox>& boxes, btDbvtNode* parent) {
  btDbvtNode* node = newNode(parent);
  if (last - first == 1) {
    const int index = *first;
    node->volume = boxes[static_cast<std::size_t>(index)].volume;
    // The child's index itself is stored in the pointer-sized field, which is where Bullet's
    // compound code reads it from.
    node->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(index));
    node->childs[1] = nullptr;  // marks a leaf
    m_children[index].m_node = node;
    return node;
  }
  btVector3 low = boxes[static_cast<std::size_t>(*first)].center, high = low;
  for (const int* i = first; i != last; ++i) {
    low.setMin(boxes[static_cast<std::size_t>(*i)].center);
    high.setMax(boxes[static_cast<std::size_t>(*i)].center);
  }
  const int axis = (high - low).maxAxis();
  // Rounds down, so 5 leaves split into 2 and 3. Both halves hold at least one leaf, so the
  // recursion ends even when all centres coincide.
  int* middle = first + (last - first) / 2;
  std::nth_element(first, middle, last, [&](int a, int b) {
    return boxes[static_cast<std::size_t>(a)].center[axis] < boxes[static_cast<std::size_t>(b)].center[axis];
  });
  node->childs[0] = buildSubtree(first, middle, boxes, node);
  node->childs[1] = buildSubtree(middle, last, boxes, node);
  // The parent's box encloses its two halves, so it can be merged only once both are built.
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
}

}  // namespace gw::detail
