// PixelImage: RGBA8 pixels in memory, top row first (the order of image files), with PNG writing
// and image-file reading. Screenshots come back as PixelImages. A plain value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gw {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Rgba8, Rgba8) = default;
};

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

  bool empty() const { return width <= 0 || height <= 0; }
  // (x, y) counted from the top left; coordinates are clamped into the image.
  Rgba8 pixel(int x, int y) const;
  // (x, y) in screen pixels, counted from the bottom left as Camera and Screen count them.
  Rgba8 pixelAtScreenPoint(float x, float y) const;
};

// The image as PNG file bytes; nullopt for an empty image or a failed encoding.
std::optional<std::string> encodePng(const PixelImage& image);
// A copy at width x height, each pixel the average of the source pixels it covers (a
// thumbnail); an empty image for an empty source or size.
PixelImage scaledImage(const PixelImage& image, int width, int height);

// Writes a PNG crash-safely (a temporary file renamed over the old one). An empty image or a
// failed write logs one error naming the file and returns false; nothing is left half written.
bool writePng(const PixelImage& image, const std::filesystem::path& file);

// Reads a PNG, JPEG, BMP or TGA file as RGBA8. A missing or damaged file gives nullopt with one
// warning naming it.
std::optional<PixelImage> readImageFile(const std::filesystem::path& file);

}  // namespace gw
