// UiMeshWriter: how a graphic adds its geometry to the frame's draw list. Graphics give positions
// in their own rectangle's space; the writer maps them to the screen with the graphic's transform
// and starts a new draw command only when the texture or the clip rectangle changes.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace gw {

class Transform;

class UiMeshWriter {
 public:
  UiMeshWriter(UiDrawList& list, std::shared_ptr<GlyphAtlas> atlas);

  // Maps the graphic's local space through its Transform (world space is screen space).
  void setTransform(const Transform& transform);
  void setClip(Rect clip) { clip_ = clip; }
  Rect clip() const { return clip_; }
  // Screen pixels per local unit along the graphic's x axis (canvas scale included).
  float pixelsPerUnit() const;

  GlyphAtlas& atlas() { return *atlas_; }
  void useAtlas() { texture_ = atlas_; }
  void useTexture(std::shared_ptr<const UiTexture> texture) { texture_ = std::move(texture); }

  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  void addQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color32 color);
  // The whole screen in one colour, over what was drawn before.
  void fillScreen(Color32 color);
  // Triangles from `center` to each pair of neighbouring ring points (ring.size() - 1 of them).
  void addFan(Vec2 center, Vec2 centerUv, std::span<const Vec2> ring, std::span<const Vec2> ringUvs, Color32 color);

 private:
  // The x/y part of the transform: widgets lie in the z = 0 plane and only x and y reach the screen.
  Vec2 toScreen(Vec2 p) const {
    return {xAxis_.x * p.x + yAxis_.x * p.y + origin_.x, xAxis_.y * p.x + yAxis_.y * p.y + origin_.y};
  }
  std::uint32_t addVertex(Vec2 local, Vec2 uv, Color32 color) {
    list_.vertices.push_back({toScreen(local), uv, color});
    return static_cast<std::uint32_t>(list_.vertices.size() - 1);
  }
  void reserveIndices(std::size_t count);

  UiDrawList& list_;
  std::shared_ptr<GlyphAtlas> atlas_;
  std::shared_ptr<const UiTexture> texture_;
  Vec2 xAxis_{1, 0}, yAxis_{0, 1}, origin_;
  Rect clip_;
};

}  // namespace gw
