// Engine-internal: the offscreen framebuffer every frame is drawn into (colour RGBA8 + depth),
// sized to the drawable. It is copied to the window after drawing and stays readable, so a
// screenshot reads the last frame at any time. A multisampled target is resolved into a plain
// one before it is read or shown.
#pragma once

#include <optional>

#include "engine/render/detail/gl/gl_object.h"
#include "engine/render/image.h"

namespace gw::detail {

class GlFrameTarget {
 public:
  // Binds the target for drawing, (re)allocating it when the size or sample count changed
  // (0: one sample a pixel).
  void bindForDrawing(int width, int height, int samples = 0);
  // Averages this target's samples into `plain` (bound for drawing before, at the same size).
  void resolveInto(const GlFrameTarget& plain) const;
  // Copies the target to the window's framebuffer.
  void presentToWindow() const;
  // The target's pixels, top row first; nullopt before the first frame.
  std::optional<PixelImage> read() const;

 private:
  void allocate(int width, int height, int samples);

  int width_ = 0, height_ = 0, samples_ = 0;
  bool drawn_ = false;
  GlFramebuffer framebuffer_;
  GlRenderbuffer color_;
  GlRenderbuffer depth_;
};

}  // namespace gw::detail
