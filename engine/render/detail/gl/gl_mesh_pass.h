// Engine-internal: draws meshes, each MeshDraw as one instanced call over its range of the
// frame's instance stream, lit by the frame's light and ambient (for lit shaders). Three
// programs: the plain one (Low), the one with shadows, edges and haze (High), and the outlined
// one, whatever the quality.
#pragma once

#include <string>

#include "engine/render/detail/frame_data.h"
#include "engine/render/detail/gl/gl_mesh_cache.h"
#include "engine/render/detail/gl/gl_program.h"
#include "engine/render/detail/gl/gl_texture_cache.h"
#include "engine/render/detail/shadow_cascades.h"

namespace gw::detail {

// The shadow map is bound at texture unit 1 for the High program.
inline constexpr GLint kShadowMapUnit = 1;

class GlMeshPass {
 public:
  explicit GlMeshPass(std::string& error);
  bool valid() const { return low_.program.valid() && high_.program.valid() && outlined_.program.valid(); }

  // Once per frame, before anything draws from the stream (the shadow pass does too).
  void upload(const FrameData& frame);
  GLuint instanceBuffer() const { return instances_.get(); }
  // After upload, before any draw: sets the uniforms. `shadows` is null at Low.
  void begin(const FrameData& frame, const Mat4& viewProjection, const ShadowCascades* shadows);
  void draw(const MeshDraw& draw, GlMeshCache& meshes, GlTextureCache& textures);

 private:
  struct MeshProgram {
    MeshProgram(const char* defines, std::string& error);
    void setCommon(const FrameData& frame, const Mat4& viewProjection) const;
    void setHigh(const FrameData& frame, const ShadowCascades& shadows) const;

    GlProgram program;
    GLint viewProjection, texture, lit, towardsLight, lightColor, ambient, boundsCenter, boundsExtents;
    GLint shadowMap, worldToMap, cascadeEnd, texelSize, depthBias, mapTexel, cameraPosition, cameraForward, skyAmbient,
        groundAmbient, haze, hazeRange;
  };

  MeshProgram low_, high_, outlined_;
  const MeshProgram* lit_ = &low_;  // the one drawing this frame's meshes that are not outlined
  GlBuffer instances_;
};

}  // namespace gw::detail
