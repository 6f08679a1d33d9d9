// The 2D overlay: passes drawn above the 3D view every frame, in the order they were added
// (RenderSystem::addOverlay), for the UI. A pass gets a canvas in screen pixels with the origin at
// the bottom left and draws textured, coloured triangles with alpha blending, no depth and a
// scissor rectangle. Headless runs call no overlay. A pass must outlive its registration.
#pragma once

#include <cstdint>
#include <span>

#include "engine/math/rect.h"
#include "engine/math/vec2.h"

namespace gw {

struct OverlayVertex {
  Vec2 position;          // screen pixels
  Vec2 uv;                // (0, 0) is the image's top-left corner
  std::uint8_t color[4];  // RGBA, not premultiplied
};

// A CPU-side image an overlay draws with. The renderer keeps a GPU copy per id and uploads it
// again whenever the version grows; a copy unused for a while is dropped.
struct OverlayImage {
  enum class Format {
    Alpha8,  // coverage only: the colour comes from the vertices (glyphs, solid fills)
    Rgba8,   // multiplied by the vertex colour
  };
  std::uint64_t id = 0;
  std::uint64_t version = 0;
  Format format = Format::Rgba8;
  int width = 0, height = 0;
  const std::uint8_t* pixels = nullptr;  // top row first; read during the draw call only
};

class OverlayCanvas {
 public:
  virtual ~OverlayCanvas() = default;
  virtual Vec2 size() const = 0;  // the screen, in pixels
  // Three indices per triangle into `vertices`; pixels outside `clip` are left alone.
  virtual void drawTriangles(const OverlayImage& image, std::span<const OverlayVertex> vertices,
                             std::span<const std::uint32_t> indices, Rect clip) = 0;
};

class OverlayPass {
 public:
  virtual ~OverlayPass() = default;
  virtual void drawOverlay(OverlayCanvas& canvas) = 0;
};

}  // namespace gw
