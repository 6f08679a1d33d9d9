// Engine-internal: draws meshes, each MeshDraw as one instanced call over its range of the
// frame's instance stream, lit by the frame's light and ambient (for lit shaders).
#pragma once

#include <string>

#include "engine/render/detail/frame_data.h"
#include "engine/render/detail/gl/gl_mesh_cache.h"
#include "engine/render/detail/gl/gl_program.h"
#include "engine/render/detail/gl/gl_texture_cache.h"

namespace gw::detail {

class GlMeshPass {
 public:
  explicit GlMeshPass(std::string& error);
  bool valid() const { return program_.valid(); }

  // Once per frame, before any draw: uploads the frame's stream and sets its uniforms.
  void begin(const FrameData& frame, const Mat4& viewProjection);
  void draw(const MeshDraw& draw, GlMeshCache& meshes, GlTextureCache& textures);

 private:
  GlProgram program_;
  GLint viewProjection_, texture_, lit_, towardsLight_, lightColor_, ambient_;
  GlBuffer instances_;
};

}  // namespace gw::detail
