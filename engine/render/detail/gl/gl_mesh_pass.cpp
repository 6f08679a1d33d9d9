/*
 * Uploads all instance data of a frame in begin(), then draws each mesh with one instanced call
 * that reads its own slice of that data. The geometry comes from the mesh cache and the texture
 * from the texture cache. Light uniforms are set once per frame, while the lit switch is set per
 * draw.
 */
#include "engine/render/detail/gl/gl_mesh_pass.h"

#include "engine/render/detail/gl/gl_shader_sources.h"

namespace gw::detail {

GlMeshPass::GlMeshPass(std::string& error)
    : program_(glsl::kMeshVertex, glsl::kMeshFragment, error),
      viewProjection_(program_.uniform("uViewProjection")),
      texture_(program_.uniform("uTexture")),
      lit_(program_.uniform("uLit")),
      towardsLight_(program_.uniform("uTowardsLight")),
      lightColor_(program_.uniform("uLightColor")),
      ambient_(program_.uniform("uAmbient")),
      instances_(makeBuffer()) {}

void GlMeshPass::begin(const FrameData& frame, const Mat4& viewProjection) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.instances.size() * sizeof(InstanceData)),
               frame.instances.data(), GL_STREAM_DRAW);
  program_.use();
  setUniform(viewProjection_, viewProjection);
  setUniform(texture_, 0);
  const Lighting& l = frame.lighting;
  setUniform(towardsLight_, l.towardsLight);
  // Without a light the colour is zero, which leaves only the ambient term in the fragment shader.
  setUniform(lightColor_, l.hasLight ? Vec3{l.light.r, l.light.g, l.light.b} : Vec3::zero());
  setUniform(ambient_, Vec3{l.ambient.r, l.ambient.g, l.ambient.b});
}

void GlMeshPass::draw(const MeshDraw& draw, GlMeshCache& meshes, GlTextureCache& textures) {
  // A line draw may have made its own program current since the last mesh, and setUniform() writes
  // to the current program.
  program_.use();
  const GlMesh& mesh = meshes.bind(draw.mesh);
  // Must follow bind(): it edits the vertex array bound there, and an upload inside bind() leaves
  // the mesh's own vertex buffer bound.
  GlMeshCache::bindInstances(instances_.get(), draw.firstInstance);
  textures.bind(draw.texture);
  // Meshes with lit and unlit shaders share this program, so the switch cannot be left over from
  // the previous draw.
  setUniform(lit_, draw.shader->isLit() ? 1 : 0);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(draw.instanceCount));
}

}  // namespace gw::detail
