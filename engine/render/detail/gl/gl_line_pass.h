// Engine-internal: draws the frame's line ribbons, unlit, from one vertex stream per frame.
#pragma once

#include <string>

#include "engine/render/detail/frame_data.h"
#include "engine/render/detail/gl/gl_program.h"
#include "engine/render/detail/gl/gl_texture_cache.h"

namespace gw::detail {

class GlLinePass {
 public:
  explicit GlLinePass(std::string& error);
  bool valid() const { return program_.valid(); }

  // Once per frame, before any draw: uploads the frame's stream and sets its uniforms.
  void begin(const FrameData& frame, const Mat4& viewProjection);
  void draw(const LineDraw& draw, GlTextureCache& textures);

 private:
  GlProgram program_;
  GLint viewProjection_, texture_;
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
};

}  // namespace gw::detail
