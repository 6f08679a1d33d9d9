/*
 * Draws batches of 2D triangles in pixel coordinates, each with its own texture and clip
 * rectangle. begin() sets the shared state and the size, drawTriangles() checks, clips, uploads
 * and draws one batch at a time, and end() turns the scissor test off again. Vertex and index
 * buffers are refilled for each batch, so nothing is kept between calls except the draw count and
 * the one-time warning flag.
 */
#include "engine/render/detail/gl/gl_overlay_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/render/detail/gl/gl_shader_sources.h"

namespace gw::detail {
namespace {

void* byteOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GlOverlayCanvas::GlOverlayCanvas(std::string& error, GlTextureCache& textures)
    : program_(glsl::kOverlayVertex, glsl::kOverlayFragment, error),
      screenSize_(program_.uniform("uScreenSize")),
      texture_(program_.uniform("uTexture")),
      alphaOnly_(program_.uniform("uAlphaOnly")),
      textures_(textures),
      vertexArray_(makeVertexArray()),
      vertices_(makeBuffer()),
      indices_(makeBuffer()) {
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  // The index buffer binding belongs to the vertex array, so binding the array later brings it
  // back.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  constexpr auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, byteOffset(offsetof(OverlayVertex, color)));
}

// Turns blending on but leaves the blend factors to the caller. The size is used both for clamping
// clip rectangles and for the shader's pixel mapping.
void GlOverlayCanvas::begin(int width, int height) {
  size_ = {static_cast<float>(width), static_cast<float>(height)};
  drawCalls_ = 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  program_.use();
  setUniform(screenSize_, size_);
  setUniform(texture_, 0);
}

// The scissor test also limits framebuffer blits, so left on it would cut the copy to the window
// down to the last clip rectangle.
void GlOverlayCanvas::end() { glDisable(GL_SCISSOR_TEST); }

void GlOverlayCanvas::drawTriangles(const OverlayImage& image, std::span<const OverlayVertex> vertices,
                                    std::span<const std::uint32_t> indices, Rect clip) {
  if (vertices.empty() || indices.size() < 3) return;
  // The clip is cut to the target and rounded outwards, so partly covered pixels are kept: 10.2 to
  // 20.5 becomes 10 to 21.
  const int x0 = static_cast<int>(std::floor(std::max(clip.xMin(), 0.0f)));
  const int y0 = static_cast<int>(std::floor(std::max(clip.yMin(), 0.0f)));
  const int x1 = static_cast<int>(std::ceil(std::min(clip.xMax(), size_.x)));
  const int y1 = static_cast<int>(std::ceil(std::min(clip.yMax(), size_.y)));
  // Also catches clips wholly outside the target, whose negative width or height glScissor would
  // reject.
  if (x1 <= x0 || y1 <= y0) return;
  const auto outOfRange = [&](std::uint32_t i) { return i >= vertices.size(); };
  // A bad index would make the GPU fetch beyond the uploaded vertices. The whole batch is dropped,
  // and the warning is logged once per canvas rather than every frame.
  if (std::any_of(indices.begin(), indices.end(), outOfRange)) {
    if (!warnedBadIndices_) logWarning("Overlay triangles name vertices that do not exist; those draws are skipped");
    warnedBadIndices_ = true;
    return;
  }
  // No vertical flip is needed: scissor coordinates and the overlay shader both put y = 0 at the
  // bottom edge.
  glScissor(x0, y0, x1 - x0, y1 - y0);
  program_.use();
  textures_.bind(image);
  setUniform(alphaOnly_, image.format == OverlayImage::Format::Alpha8 ? 1 : 0);
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
  // Fills the index buffer through the vertex array bound above, so that bind has to come first.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
  // Integer division drops an incomplete last triangle: 8 indices draw 6.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size() / 3 * 3), GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
}

}  // namespace gw::detail
