// Engine-internal: the OverlayCanvas of the OpenGL backend. Each drawTriangles call is one
// blended, scissored draw into the frame target, above everything drawn before.
#pragma once

#include <string>

#include "engine/render/detail/gl/gl_program.h"
#include "engine/render/detail/gl/gl_texture_cache.h"
#include "engine/render/overlay.h"

namespace gw::detail {

class GlOverlayCanvas final : public OverlayCanvas {
 public:
  GlOverlayCanvas(std::string& error, GlTextureCache& textures);
  bool valid() const { return program_.valid(); }

  // Sets up the state for a run of overlay passes on a target of this size.
  void begin(int width, int height);
  void end();
  int drawCalls() const { return drawCalls_; }

  Vec2 size() const override { return size_; }
  void drawTriangles(const OverlayImage& image, std::span<const OverlayVertex> vertices,
                     std::span<const std::uint32_t> indices, Rect clip) override;

 private:
  GlProgram program_;
  GLint screenSize_, texture_, alphaOnly_;
  GlTextureCache& textures_;
  GlVertexArray vertexArray_;
  GlBuffer vertices_, indices_;
  Vec2 size_;
  int drawCalls_ = 0;
  bool warnedBadIndices_ = false;
};

}  // namespace gw::detail
