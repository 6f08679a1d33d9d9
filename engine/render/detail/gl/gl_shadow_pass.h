// Engine-internal: the sun's shadow map, one depth layer per cascade, drawn from the frame's
// opaque meshes before the scene. Made on the first High frame and kept for the run.
#pragma once

#include <string>

#include "engine/render/detail/frame_data.h"
#include "engine/render/detail/gl/gl_mesh_cache.h"
#include "engine/render/detail/gl/gl_program.h"
#include "engine/render/detail/shadow_cascades.h"

namespace gw::detail {

class GlShadowPass {
 public:
  explicit GlShadowPass(std::string& error);
  bool valid() const { return program_.valid(); }

  // Draws every cascade from the uploaded instance stream and binds the map at kShadowMapUnit;
  // leaves no framebuffer bound. Returns the number of draw calls.
  int draw(const FrameData& frame, const ShadowCascades& cascades, GLuint instances, GlMeshCache& meshes);

 private:
  void allocate();

  GlProgram program_;
  GLint worldToMap_;
  GlTexture map_;
  GlFramebuffer framebuffer_;
};

}  // namespace gw::detail
