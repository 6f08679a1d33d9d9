/*
 * Renders the depth of the opaque meshes as the light sees them, one array layer per cascade, and
 * leaves the texture bound for the mesh pass to sample. The frame's instances must be uploaded
 * before draw(). It also changes the viewport and the depth and cull state, so the scene's own
 * setup has to follow it.
 */
#include "engine/render/detail/gl/gl_shadow_pass.h"

#include "engine/render/detail/gl/gl_mesh_pass.h"
#include "engine/render/detail/gl/gl_shader_sources.h"

namespace gw::detail {

GlShadowPass::GlShadowPass(std::string& error)
    : program_(glsl::kShadowVertex, glsl::kShadowFragment, error), worldToMap_(program_.uniform("uWorldToMap")) {}

// Runs on the first draw(), so no map is allocated until shadows are needed.
void GlShadowPass::allocate() {
  map_ = makeTexture();
  glBindTexture(GL_TEXTURE_2D_ARRAY, map_.get());
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, kShadowCascadeCount, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering of a comparison gives each lookup a 2x2 soft edge for free.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The shader's sampler2DArrayShadow needs comparison mode. A lookup is lit where the reference
  // is not beyond the stored depth: against 0.40, 0.39 is lit and 0.45 is in shadow.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  // Beyond the map's edge nothing is in shadow.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float farthest[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BORDER_COLOR, farthest);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  framebuffer_ = GlFramebuffer(framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // With no colour attachment, the framebuffer would be incomplete unless both buffers are
  // GL_NONE.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
}

int GlShadowPass::draw(const FrameData& frame, const ShadowCascades& cascades, GLuint instances, GlMeshCache& meshes) {
  if (!map_) allocate();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // glClear obeys the depth mask, so this must be on before the layers are cleared.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  // Casters nearer the sun than the map's near plane still cast, at its depth.
  glEnable(GL_DEPTH_CLAMP);
  // Slope-scaled: faces the sun grazes need more than the constant bias of the lookup.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2);
  program_.use();
  int drawCalls = 0;
  for (int i = 0; i < kShadowCascadeCount; ++i) {
    // Attaching one layer at a time confines the clear and the draws to that cascade.
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, map_.get(), 0, i);
    glClear(GL_DEPTH_BUFFER_BIT);
    setUniform(worldToMap_, cascades[i].worldToMap);
    for (const MeshDraw& mesh : frame.opaqueMeshes) {
      const GlMesh& gpu = meshes.bind(mesh.mesh);
      GlMeshCache::bindInstances(instances, mesh.firstInstance);
      glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(mesh.instanceCount));
      ++drawCalls;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_DEPTH_CLAMP);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, map_.get());
  // Back to unit 0, so that later texture binds do not replace the shadow map's unit as the active
  // one.
  glActiveTexture(GL_TEXTURE0);
  return drawCalls;
}

}  // namespace gw::detail
