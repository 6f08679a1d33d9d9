/*
 * Draws instanced meshes with three programs built from one pair of shader sources. Each frame
 * runs upload(), then begin(), then draw() for each MeshDraw: the first fills the instance buffer,
 * the second sets the frame's uniforms and chooses the program for meshes without an outline, the
 * third sets what differs by mesh. Uniform values stay with their program, so draw() can switch
 * programs freely without setting the frame's values again.
 */
#include "engine/render/detail/gl/gl_mesh_pass.h"

#include <algorithm>
#include <iterator>

#include "engine/render/detail/gl/gl_shader_sources.h"

namespace gw::detail {
namespace {

// GLSL wants #version ahead of everything but comments and blank space, so the defines go between
// it and the body, which carries no version line of its own.
std::string variant(const char* defines, const char* body) {
  return std::string("#version 330 core\n") + defines + body;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

}  // namespace

// `program` is declared before the locations, so it is linked by the time they are looked up. A
// uniform that a variant lacks gets location -1, which glUniform calls ignore; that lets one
// struct serve all three.
GlMeshPass::MeshProgram::MeshProgram(const char* defines, std::string& error)
    : program(variant(defines, glsl::kMeshVertex), variant(defines, glsl::kMeshFragment), error),
      viewProjection(program.uniform("uViewProjection")),
      texture(program.uniform("uTexture")),
      lit(program.uniform("uLit")),
      towardsLight(program.uniform("uTowardsLight")),
      lightColor(program.uniform("uLightColor")),
      ambient(program.uniform("uAmbient")),
      boundsCenter(program.uniform("uBoundsCenter")),
      boundsExtents(program.uniform("uBoundsExtents")),
      shadowMap(program.uniform("uShadowMap")),
      worldToMap(program.uniform("uWorldToMap")),
      cascadeEnd(program.uniform("uCascadeEnd")),
      texelSize(program.uniform("uTexelSize")),
      depthBias(program.uniform("uDepthBias")),
      mapTexel(program.uniform("uMapTexel")),
      cameraPosition(program.uniform("uCameraPosition")),
      cameraForward(program.uniform("uCameraForward")),
      skyAmbient(program.uniform("uSkyAmbient")),
      groundAmbient(program.uniform("uGroundAmbient")),
      haze(program.uniform("uHaze")),
      hazeRange(program.uniform("uHazeRange")) {}

// Leaves the program in use, which setHigh() relies on. Without a light its colour is black, so
// only the ambient term remains.
void GlMeshPass::MeshProgram::setCommon(const FrameData& frame, const Mat4& viewProjection) const {
  program.use();
  setUniform(this->viewProjection, viewProjection);
  setUniform(texture, 0);
  const Lighting& l = frame.lighting;
  setUniform(towardsLight, l.towardsLight);
  setUniform(lightColor, l.hasLight ? rgb(l.light) : Vec3::zero());
  setUniform(ambient, rgb(l.ambient));
}

void GlMeshPass::MeshProgram::setHigh(const FrameData& frame, const ShadowCascades& shadows) const {
  // Packed for array uniforms: matrix i fills floats 16 * i to 16 * i + 15. The shader declares
  // these arrays with two entries, so a change to kShadowCascadeCount must be made there too.
  float matrices[16 * kShadowCascadeCount];
  float ends[kShadowCascadeCount], texels[kShadowCascadeCount], biases[kShadowCascadeCount];
  for (int i = 0; i < kShadowCascadeCount; ++i) {
    const ShadowCascade& c = shadows[i];
    std::copy(std::begin(c.worldToMap.m), std::end(c.worldToMap.m), matrices + 16 * i);
    ends[i] = c.endDepth;
    // With a texel of 0.1 and a depth range of 200, the z scale is 0.01 and the bias below comes
    // to 0.00025, which is 0.05 / 200.
    texels[i] = c.texelSize;
    // Half a texel of depth, in the map's [0, 1] depth (its z scale is 2 / depth range).
    biases[i] = 0.25f * c.texelSize * c.worldToMap.at(2, 2);
  }
  glUniformMatrix4fv(worldToMap, kShadowCascadeCount, GL_FALSE, matrices);
  glUniform1fv(cascadeEnd, kShadowCascadeCount, ends);
  glUniform1fv(texelSize, kShadowCascadeCount, texels);
  glUniform1fv(depthBias, kShadowCascadeCount, biases);
  glUniform1f(mapTexel, 1.0f / static_cast<float>(kShadowMapSize));
  setUniform(shadowMap, kShadowMapUnit);
  const ViewData& view = *frame.view;
  setUniform(cameraPosition, view.position);
  setUniform(cameraForward, view.lines.forward);
  // Light from the sky falls on what faces up, light from the ground on what faces down.
  const Color ambientLight = frame.lighting.ambient;
  // With ambient 0.4 and both sky colours 0.5 in a channel, a face looking up gets 0.5, one
  // looking down 0.28, and an upright wall the midpoint, 0.39.
  setUniform(skyAmbient, rgb(ambientLight) * 1.15f + rgb(frame.sky.top) * 0.08f);
  setUniform(groundAmbient, rgb(ambientLight) * 0.6f + rgb(frame.sky.bottom) * 0.08f);
  setUniform(haze, rgb(frame.sky.horizon));
  setUniform(hazeRange, Vec2{frame.haze.start, frame.haze.end});
}

GlMeshPass::GlMeshPass(std::string& error)
    : low_("", error),
      high_("#define HIGH\n", error),
      outlined_("#define OUTLINE\n", error),
      instances_(makeBuffer()) {}

void GlMeshPass::upload(const FrameData& frame) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.instanceCount() * sizeof(InstanceData)), nullptr,
               GL_STREAM_DRAW);
  // Blocks are laid end to end, so instance numbers run on across them: after a block of 3, the
  // next one starts at instance 3. instanceCount() must cover every block, or a write would pass
  // the end of the store.
  GLintptr offset = 0;
  for (const auto& block : frame.instanceBlocks) {
    const auto size = static_cast<GLsizeiptr>(block.size_bytes());
    if (size > 0) glBufferSubData(GL_ARRAY_BUFFER, offset, size, block.data());
    offset += size;
  }
}

// The outlined program is set up in both cases, because outlined meshes can appear at either
// quality.
void GlMeshPass::begin(const FrameData& frame, const Mat4& viewProjection, const ShadowCascades* shadows) {
  outlined_.setCommon(frame, viewProjection);
  if (shadows) {
    high_.setCommon(frame, viewProjection);
    high_.setHigh(frame, *shadows);
    lit_ = &high_;
  } else {
    low_.setCommon(frame, viewProjection);
    lit_ = &low_;
  }
}

void GlMeshPass::draw(const MeshDraw& draw, GlMeshCache& meshes, GlTextureCache& textures) {
  const MeshProgram& p = draw.outlined ? outlined_ : *lit_;
  p.program.use();
  // The mesh's vertex array must be bound before bindInstances(), which changes the attributes of
  // whichever one is bound.
  const GlMesh& mesh = meshes.bind(draw.mesh);
  GlMeshCache::bindInstances(instances_.get(), draw.firstInstance);
  textures.bind(draw.texture);
  setUniform(p.lit, draw.shader->isLit() ? 1 : 0);
  // Only the variants that measure distance to the box's edges read the bounds; the plain one has
  // no such uniforms.
  if (&p != &low_) {
    const Bounds bounds = draw.mesh->bounds();
    setUniform(p.boundsCenter, bounds.center);
    setUniform(p.boundsExtents, bounds.extents);
  }
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(draw.instanceCount));
}

}  // namespace gw::detail
