// Engine-internal: fills the frame with the sky gradient, seen along the camera's view.
#pragma once

#include <string>

#include "engine/render/detail/frame_data.h"
#include "engine/render/detail/gl/gl_program.h"

namespace gw::detail {

class GlSkyPass {
 public:
  explicit GlSkyPass(std::string& error);
  bool valid() const { return program_.valid(); }

  // Without a view the frame is cleared to the horizon colour.
  void draw(const FrameData& frame);

 private:
  GlProgram program_;
  GLint inverseViewProjection_, top_, horizon_, bottom_;
  GlVertexArray emptyVertexArray_;  // the core profile draws nothing without one
};

}  // namespace gw::detail
