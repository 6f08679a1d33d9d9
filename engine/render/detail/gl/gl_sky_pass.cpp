/*
 * Clears colour and depth, then, if the frame has a view, paints the gradient over them with three
 * vertices drawn from an empty vertex array, so no vertex buffer is involved.
 */
#include "engine/render/detail/gl/gl_sky_pass.h"

#include "engine/render/detail/gl/gl_shader_sources.h"

namespace gw::detail {

GlSkyPass::GlSkyPass(std::string& error)
    : program_(glsl::kSkyVertex, glsl::kSkyFragment, error),
      inverseViewProjection_(program_.uniform("uInverseViewProjection")),
      top_(program_.uniform("uTop")),
      horizon_(program_.uniform("uHorizon")),
      bottom_(program_.uniform("uBottom")),
      emptyVertexArray_(makeVertexArray()) {}

void GlSkyPass::draw(const FrameData& frame) {
  const Color horizon = frame.sky.horizon;
  glClearColor(horizon.r, horizon.g, horizon.b, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!frame.view) return;
  Mat4 rotationOnly = frame.view->view;
  // Zeroing the translation column leaves only the camera's rotation, so the sky turns with the
  // camera but does not shift as the camera moves.
  rotationOnly.at(0, 3) = rotationOnly.at(1, 3) = rotationOnly.at(2, 3) = 0;
  program_.use();
  setUniform(inverseViewProjection_, (frame.view->projection * rotationOnly).inverse());
  setUniform(top_, frame.sky.top);
  setUniform(horizon_, frame.sky.horizon);
  setUniform(bottom_, frame.sky.bottom);
  glBindVertexArray(emptyVertexArray_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace gw::detail
