/*
 * Texels are kept as four RGBA bytes each in one array, row after row, and turned into float
 * colors only in pixel() and setPixel(). The constructor that takes bytes stores them as given;
 * the fill constructor passes it an empty array and sizes it afterwards. Both setters end in
 * changed().
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/next_id.h"
#include "engine/render/image.h"

namespace gw {
namespace {

// Clamping comes first so that a channel out of range can't wrap around in the byte: 1.2 gives
// 255, and 0.5 rounds from 127.5 to 128.
std::uint8_t toByte(float channel) { return static_cast<std::uint8_t>(std::lround(clamp01(channel) * 255.0f)); }

}  // namespace

Texture::Texture(int width, int height, Color fill)
    : Texture(std::max(width, 1), std::max(height, 1), std::vector<std::uint8_t>{}) {
  const std::uint8_t texel[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  // Uses the members, already raised to at least 1, not the raw arguments: a request for 0 x 4
  // gets 1 x 4 texels, 16 bytes.
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = texel[i % 4];
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels)
    : id_(detail::nextResourceId()), width_(width), height_(height), pixels_(std::move(pixels)) {}

std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& file) {
  std::optional<PixelImage> image = readImageFile(file);
  if (!image) return nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(image->width) * 4;
  std::vector<std::uint8_t> bottomRowFirst(image->rgba.size());
  // Reverses the order of the rows but not the texels within them: in an image 3 rows high, row 0
  // lands in row 2.
  for (int row = 0; row < image->height; ++row)
    std::copy_n(image->rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes), rowBytes,
                bottomRowFirst.begin() +
                    static_cast<std::ptrdiff_t>(static_cast<std::size_t>(image->height - 1 - row) * rowBytes));
  return std::shared_ptr<Texture>(new Texture(image->width, image->height, std::move(bottomRowFirst)));
}

Color Texture::pixel(int x, int y) const {
  // Coordinates outside the texture read the nearest edge texel, whereas setPixel ignores them.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // In a texture 4 texels wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::uint8_t* p =
      &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p =
      &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  p[0] = toByte(color.r);
  p[1] = toByte(color.g);
  p[2] = toByte(color.b);
  p[3] = toByte(color.a);
  changed();
}

void Texture::setFilter(TextureFilter filter) {
  filter_ = filter;
  changed();
}

}  // namespace gw
