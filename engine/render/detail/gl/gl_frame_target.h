// Engine-internal: the offscreen framebuffer every frame is drawn into (colour RGBA8 + depth),
// sized to the drawable. It is copied to the window after drawing and stays readable, so a
// screenshot reads the last frame at any time.
#pragma once

#include <optional>

#include "engine/render/detail/gl/gl_object.h"
#include "engine/render/image.h"

namespace gw::detail {

class GlFrameTarget {
 public:
  // Binds the target for drawing, (re)allocating it when the size changed.
  void bindForDrawing(int width, int height);
  // Copies the target to the window's framebuffer.
  void presentToWindow() const;
  // The target's pixels, top row first; nullopt before the first frame.
  std::optional<PixelImage> read() const;

 private:
  void allocate(int width, int height);

  int width_ = 0, height_ = 0;
  bool drawn_ = false;
  GlFramebuffer framebuffer_;
  GlRenderbuffer color_;
  GlRenderbuffer depth_;
};

}  // namespace gw::detail
