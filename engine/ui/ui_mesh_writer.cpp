/*
 * Turns local shapes into screen-space vertices, indices and commands appended to a borrowed draw
 * list. Transform, texture and clip persist between calls and apply to whatever is added next.
 * Each shape books its index count on a command first, then appends exactly that many indices.
 */
#include "engine/ui/ui_mesh_writer.h"

#include "engine/scene/transform.h"

namespace gw {

UiMeshWriter::UiMeshWriter(UiDrawList& list, std::shared_ptr<GlyphAtlas> atlas)
    : list_(list), atlas_(std::move(atlas)), texture_(atlas_), clip_{0, 0, list.screenSize.x, list.screenSize.y} {}

void UiMeshWriter::setTransform(const Transform& transform) {
  const Quat rotation = transform.rotation();
  const Vec3 scale = transform.lossyScale(), position = transform.position();
  // Images of the local unit axes: scale 2 turned 90° counter-clockwise gives (0, 2) and (-2, 0),
  // so local (3, 1) lands at origin + (-2, 6).
  const Vec3 x = rotation * Vec3{scale.x, 0, 0}, y = rotation * Vec3{0, scale.y, 0};
  xAxis_ = {x.x, x.y};
  yAxis_ = {y.x, y.y};
  origin_ = {position.x, position.y};
}

float UiMeshWriter::pixelsPerUnit() const { return xAxis_.length(); }

void UiMeshWriter::reserveIndices(std::size_t count) {
  // Only the last command may grow; joining an earlier match would change the draw order.
  const bool joins =
      !list_.commands.empty() && list_.commands.back().texture == texture_ && list_.commands.back().clip == clip_;
  // Must run before the indices are appended, since their current count becomes firstIndex.
  if (!joins) list_.commands.push_back({texture_, static_cast<std::uint32_t>(list_.indices.size()), 0, clip_});
  list_.commands.back().indexCount += static_cast<std::uint32_t>(count);
}

void UiMeshWriter::addQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color32 color) {
  reserveIndices(6);
  const auto first = static_cast<std::uint32_t>(list_.vertices.size());
  list_.vertices.insert(list_.vertices.end(), {{toScreen(corners[0]), uvs[0], color},
                                               {toScreen(corners[1]), uvs[1], color},
                                               {toScreen(corners[2]), uvs[2], color},
                                               {toScreen(corners[3]), uvs[3], color}});
  list_.indices.insert(list_.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void UiMeshWriter::addFan(Vec2 center, Vec2 centerUv, std::span<const Vec2> ring, std::span<const Vec2> ringUvs,
                          Color32 color) {
  // Also keeps size() - 1 below from wrapping on an empty ring.
  if (ring.size() < 2) return;
  reserveIndices((ring.size() - 1) * 3);
  const std::uint32_t hub = addVertex(center, centerUv, color);
  for (std::size_t i = 0; i < ring.size(); ++i) addVertex(ring[i], ringUvs[i], color);
  // The ring is not closed: hub 10 with 3 points gives (10, 11, 12) and (10, 12, 13).
  for (std::uint32_t i = 0; i + 1 < ring.size(); ++i) {
    list_.indices.push_back(hub);
    list_.indices.push_back(hub + 1 + i);
    list_.indices.push_back(hub + 2 + i);
  }
}

// Restores only the clip; the identity transform and atlas texture stay set.
void UiMeshWriter::fillScreen(Color32 color) {
  xAxis_ = {1, 0};
  yAxis_ = {0, 1};
  origin_ = {};
  const Rect outerClip = clip_;
  clip_ = {0, 0, list_.screenSize.x, list_.screenSize.y};
  useAtlas();
  const Vec2 white = atlas_->whiteUv();
  const Vec2 size = list_.screenSize;
  addQuad({Vec2{0, 0}, Vec2{0, size.y}, size, Vec2{size.x, 0}}, {white, white, white, white}, color);
  clip_ = outerClip;
}

}  // namespace gw
