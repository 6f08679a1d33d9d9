/*
 * Edits the points of a polyline and, when a frame is gathered, hands the frame builder a
 * world-space copy of them with the line's widths, colours and material.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/render/detail/frame_builder.h"
#include "engine/scene/transform.h"

namespace gw {

// Clamped first, because a negative count cast to size_t would ask for an enormous vector.
void LineRenderer::setPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::setPosition(int index, Vec3 position) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = position;
}

std::vector<Vec3> LineRenderer::worldPositions() const {
  if (useWorldSpace_) return positions_;
  std::vector<Vec3> world;
  world.reserve(positions_.size());
  for (Vec3 p : positions_) world.push_back(transform().transformPoint(p));
  return world;
}

void LineRenderer::addToFrame(detail::FrameBuilder& frame) const {
  // One point has no length to draw.
  if (positions_.size() < 2) return;
  frame.addLine({worldPositions(), startWidth_, endWidth_, startColor_, endColor_, widthInPixels_}, drawnMaterial());
}

}  // namespace gw
