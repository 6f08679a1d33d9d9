// The UI's output for one frame, for any renderer: screen-space triangles (pixels, origin at the
// bottom left) in draw order, cut into commands that share a texture and a clip rectangle. Drawn
// in one pass above the 3D view with alpha blending, no depth test and no face culling
// (triangles come in either winding). Rebuilt by UiSystem::buildDrawList(); the list keeps the
// textures it names alive until the next build.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/ui/ui_texture.h"

namespace gw {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Color32, Color32) = default;
};
Color32 toColor32(Color c);

struct UiVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;        // see ui_texture.h for the orientation
  Color32 color;  // not premultiplied
};

struct UiDrawCommand {
  // Never null. Alpha8: colour = vertex colour with alpha × coverage; Rgba8: vertex colour × texel.
  // Untextured fills use the glyph atlas's white block, so they batch with text.
  std::shared_ptr<const UiTexture> texture;
  std::uint32_t firstIndex = 0, indexCount = 0;  // a range of `indices`, three per triangle
  Rect clip;                                     // scissor rectangle in screen pixels
};

struct UiDrawList {
  Vec2 screenSize;
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void clear();
};

}  // namespace gw
