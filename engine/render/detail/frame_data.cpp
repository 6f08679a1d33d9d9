/*
 * Packs a material and a matrix into one GPU instance, and lets a frame's separate instance blocks
 * be counted and indexed as one list.
 */
#include "engine/render/detail/frame_data.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace gw::detail {

InstanceData instanceOf(const Material& material, const Mat4& model) {
  InstanceData instance;
  std::copy(std::begin(model.m), std::end(model.m), instance.model);
  const Color c = material.color();
  const Vec2 scale = material.mainTextureScale(), offset = material.mainTextureOffset();
  const float color[4] = {c.r, c.g, c.b, c.a};
  const float uvTransform[4] = {scale.x, scale.y, offset.x, offset.y};
  std::copy(std::begin(color), std::end(color), instance.color);
  std::copy(std::begin(uvTransform), std::end(uvTransform), instance.uvTransform);
  return instance;
}

std::size_t FrameData::instanceCount() const {
  std::size_t count = 0;
  for (const auto& block : instanceBlocks) count += block.size();
  return count;
}

const InstanceData& FrameData::instance(std::size_t index) const {
  for (const auto& block : instanceBlocks) {
    if (index < block.size()) return block[index];
    // Makes the index relative to the next block: with blocks of 3 and 5, index 4 becomes 1 in the
    // second.
    index -= block.size();
  }
  // The index has lost every block's size by now, so the message tells the distance past the end:
  // 10 of 8 reads 2.
  throw std::out_of_range("no instance " + std::to_string(index) + " past the frame's last");
}

void FrameData::clear() {
  view.reset();
  lighting = {};
  // Clearing a vector keeps its capacity, so later frames reuse the memory.
  instances.clear();
  instanceBlocks.clear();
  opaqueMeshes.clear();
  transparentMeshes.clear();
  lineVertices.clear();
  opaqueLines.clear();
  transparentLines.clear();
  transparentOrder.clear();
}

}  // namespace gw::detail
