#include "engine/physics/detail/child_compound.h"

#include <bit>
#include <cstdint>

namespace gw::detail {
namespace {

// Below this many leaves Bullet pairs leaves by an exhaustive search, cubic in their number;
// the top-down split above it is n log n.
constexpr int kBottomUpLeaves = 8;

// Visits 0..count-1 in bit-reversed order, which spreads neighbouring children far apart in
// time: inserted in this order, even a row-by-row layout grows a shallow tree.
std::uint32_t reversedLowBits(std::uint32_t value, int bits) {
  std::uint32_t reversed = 0;
  for (int b = 0; b < bits; ++b, value >>= 1) reversed = (reversed << 1) | (value & 1);
  return reversed;
}

template <class Visit>
void inScatteredOrder(std::uint32_t count, Visit visit) {
  const int bits = std::bit_width(count);
  for (std::uint32_t i = 0; i < (std::uint32_t{1} << bits); ++i)
    if (const std::uint32_t index = reversedLowBits(i, bits); index < count) visit(index);
}

}  // namespace

void ChildCompound::assign(const std::vector<Child>& children) {
  m_children.resize(static_cast<int>(children.size()));
  for (std::size_t i = 0; i < children.size(); ++i) {
    btCompoundShapeChild& child = m_children[static_cast<int>(i)];
    child.m_transform = children[i].pose;
    child.m_childShape = children[i].shape;
    child.m_childShapeType = children[i].shape->getShapeType();
    child.m_childMargin = children[i].shape->getMargin();
    child.m_node = nullptr;
  }
  ++m_updateRevision;
  rebuildTree();
}

void ChildCompound::setPoses(const std::vector<btTransform>& poses) {
  for (int i = 0; i < m_children.size(); ++i) m_children[i].m_transform = poses[static_cast<std::size_t>(i)];
  rebuildTree();
}

void ChildCompound::rebuildTree() {
  m_dynamicAabbTree->clear();
  inScatteredOrder(static_cast<std::uint32_t>(m_children.size()), [this](std::uint32_t index) {
    btCompoundShapeChild& child = m_children[static_cast<int>(index)];
    btVector3 min, max;
    child.m_childShape->getAabb(child.m_transform, min, max);
    child.m_node = m_dynamicAabbTree->insert(btDbvtVolume::FromMM(min, max), reinterpret_cast<void*>(std::uintptr_t{index}));
  });
  m_dynamicAabbTree->optimizeTopDown(kBottomUpLeaves);
  recalculateLocalAabb();
}

}  // namespace gw::detail
