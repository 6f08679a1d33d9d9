/*
 * Keeps an offscreen colour and depth framebuffer whose storage lasts from frame to frame.
 * bindForDrawing() has to come first, since it makes the storage and sets the size the other
 * methods copy by. From there the pixels are blitted to the window, averaged into a second target,
 * or read back to memory.
 */
#include "engine/render/detail/gl/gl_frame_target.h"

#include <algorithm>
#include <cstring>

namespace gw::detail {

// Zero samples gives ordinary storage, so one path makes plain and multisampled targets. Both
// renderbuffers take the same count, without which the framebuffer would be incomplete.
void GlFrameTarget::allocate(int width, int height, int samples) {
  framebuffer_.reset();
  color_.reset();
  depth_.reset();
  GLuint names[2] = {};
  glGenRenderbuffers(2, names);
  color_ = GlRenderbuffer(names[0]);
  depth_ = GlRenderbuffer(names[1]);
  glBindRenderbuffer(GL_RENDERBUFFER, color_.get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  framebuffer_ = GlFramebuffer(framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
  width_ = width;
  height_ = height;
  samples_ = samples;
}

void GlFrameTarget::bindForDrawing(int width, int height, int samples) {
  // Any mismatch remakes the storage and loses the old pixels; a change from 1280x720 to 1280x721
  // is enough.
  if (!framebuffer_ || width != width_ || height != height_ || samples != samples_) allocate(width, height, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glViewport(0, 0, width_, height_);
  drawn_ = true;
}

void GlFrameTarget::presentToWindow() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A blit from a multisampled framebuffer needs rectangles of equal size, so both use this
// target's. Leaves `plain` bound for reading and drawing.
void GlFrameTarget::resolveInto(const GlFrameTarget& plain) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain.framebuffer_.get());
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, plain.framebuffer_.get());
}

std::optional<PixelImage> GlFrameTarget::read() const {
  if (!drawn_) return std::nullopt;
  PixelImage image{width_, height_,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL reads the bottom row first.
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> row(rowBytes);
  // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays.
  // A single row needs no swap.
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = &image.rgba[static_cast<std::size_t>(top) * rowBytes];
    std::uint8_t* b = &image.rgba[static_cast<std::size_t>(bottom) * rowBytes];
    std::memcpy(row.data(), a, rowBytes);
    std::memcpy(a, b, rowBytes);
    std::memcpy(b, row.data(), rowBytes);
  }
  return image;
}

}  // namespace gw::detail
