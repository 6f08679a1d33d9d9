// CPU-side images the UI draws with: the glyph atlas and sprites. A renderer mirrors each one on
// the GPU, keyed by id() (never reused in a run), and uploads it again whenever version() grows.
// Rows are stored top row first; uv (0, 0) is the top-left corner and v grows downwards.
#pragma once

#include <cstdint>
#include <vector>

namespace gw {

class UiTexture {
 public:
  enum class Format {
    Alpha8,  // one coverage byte per pixel; the colour comes from the vertex (glyphs, solid fills)
    Rgba8,   // four bytes per pixel, multiplied by the vertex colour
  };

  virtual ~UiTexture() = default;
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  std::uint64_t id() const { return id_; }
  Format format() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::uint64_t version() const { return version_; }

 protected:
  UiTexture(Format format, int width, int height, std::vector<std::uint8_t> pixels);
  std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
  void markChanged() { ++version_; }

 private:
  std::uint64_t id_;
  Format format_;
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

}  // namespace gw
