/*
 * Turns the frame's line vertices into one tightly packed GPU buffer and draws ranges of it as
 * textured triangles. begin() uploads the vertices and sets the uniforms; each draw() then picks
 * its range by first vertex and count, so it depends on begin() having run for the same frame.
 */
#include "engine/render/detail/gl/gl_line_pass.h"

#include <vector>

#include "engine/render/detail/gl/gl_shader_sources.h"

namespace gw::detail {
namespace {

struct PackedLineVertex {
  float position[3];
  float uv[2];
  float color[4];
};

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
void* byteOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GlLinePass::GlLinePass(std::string& error)
    : program_(glsl::kLineVertex, glsl::kLineFragment, error),
      viewProjection_(program_.uniform("uViewProjection")),
      texture_(program_.uniform("uTexture")),
      vertexArray_(makeVertexArray()),
      vertices_(makeBuffer()) {
  glBindVertexArray(vertexArray_.get());
  // Each attribute pointer remembers the buffer bound at the time of the call. begin() can
  // therefore refill this buffer every frame without describing the layout again.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  constexpr auto stride = static_cast<GLsizei>(sizeof(PackedLineVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(PackedLineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(PackedLineVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(PackedLineVertex, color)));
}

void GlLinePass::begin(const FrameData& frame, const Mat4& viewProjection) {
  std::vector<PackedLineVertex> packed;
  packed.reserve(frame.lineVertices.size());
  for (const LineVertex& v : frame.lineVertices)
    packed.push_back(
        {{v.position.x, v.position.y, v.position.z}, {v.uv.x, v.uv.y}, {v.color.r, v.color.g, v.color.b, v.color.a}});
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  // Replaces the whole store, so a draw's firstVertex counts within this frame's vertices alone.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedLineVertex)), packed.data(),
               GL_STREAM_DRAW);
  program_.use();
  setUniform(viewProjection_, viewProjection);
  setUniform(texture_, 0);
}

void GlLinePass::draw(const LineDraw& draw, GlTextureCache& textures) {
  // Transparent mesh and line draws can alternate, so another program may be current here. The
  // uniforms set in begin() are kept by the program object and need no second upload.
  program_.use();
  glBindVertexArray(vertexArray_.get());
  textures.bind(draw.texture);
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.firstVertex), static_cast<GLsizei>(draw.vertexCount));
}

}  // namespace gw::detail
