/*
 * Reads, samples, shrinks and writes RGBA8 images, leaving the file formats to stb. Since a
 * PixelImage's size and bytes are public fields that can disagree, the functions that take one
 * check them against each other before touching the bytes. writePng() encodes fully in memory and
 * only then hands the bytes to the atomic file writer. readImageFile() checks the file's size and
 * the image's dimensions before it decodes.
 */
#include "engine/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace gw {
namespace {

// Image files come from content and players; anything larger is not one of ours.
constexpr std::size_t kMaxImageFileBytes = 64u << 20;
constexpr int kMaxImageSide = 8192;  // decoded, a bigger one would take hundreds of megabytes

// stb may deliver the PNG in several pieces, so each call appends to the string passed as context.
void appendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

Rgba8 PixelImage::pixel(int x, int y) const {
  // An empty image, or one with fewer bytes than its size calls for, gives a pixel of all zeros.
  // The check also has to precede the clamps, which need an upper bound of at least 0.
  if (empty() || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return {};
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::uint8_t* p =
      &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Rgba8 PixelImage::pixelAtScreenPoint(float x, float y) const {
  // Flips the row: in an image 100 high, y = 0.5 reads row 99 and y = 99.9 reads row 0. Floor,
  // unlike a plain cast, takes -0.5 to -1, which pixel() then clamps to the edge.
  return pixel(static_cast<int>(std::floor(x)), height - 1 - static_cast<int>(std::floor(y)));
}

namespace {

bool holdsItsPixels(const PixelImage& image) {
  // Stricter than the check in pixel(): the byte count must match exactly, with no surplus.
  return !image.empty() &&
         image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

}  // namespace

std::optional<std::string> encodePng(const PixelImage& image) {
  if (!holdsItsPixels(image)) return std::nullopt;
  std::string png;
  // The last argument is the row stride in bytes; rows follow each other without padding.
  if (!stbi_write_png_to_func(appendToString, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return std::nullopt;
  return png;
}

PixelImage scaledImage(const PixelImage& image, int width, int height) {
  if (!holdsItsPixels(image) || width <= 0 || height <= 0) return {};
  PixelImage scaled{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
  for (int y = 0; y < height; ++y) {
    const int top = y * image.height / height;
    // At least one source row is covered, so enlarging repeats pixels and the count below is never
    // zero. Shrinking 5 rows to 2 gives rows 0 to 1 and then 2 to 4, with none skipped or counted
    // twice; columns work the same way.
    const int bottom = std::max(top + 1, (y + 1) * image.height / height);
    for (int x = 0; x < width; ++x) {
      const int left = x * image.width / width;
      const int right = std::max(left + 1, (x + 1) * image.width / width);
      std::array<unsigned, 4> sum{};
      for (int sy = top; sy < bottom; ++sy)
        for (int sx = left; sx < right; ++sx) {
          const Rgba8 p = image.pixel(sx, sy);
          sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
        }
      const auto count = static_cast<unsigned>((bottom - top) * (right - left));
      std::uint8_t* out =
          &scaled
               .rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
      // The division rounds down, so 255 and 254 average to 254. Alpha is averaged like the
      // colours and does not weight them.
      for (std::size_t c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / count);
    }
  }
  return scaled;
}

bool writePng(const PixelImage& image, const std::filesystem::path& file) {
  // encodePng() refuses such an image too; checking here first lets the log tell a missing image
  // from a failed encoding.
  if (!holdsItsPixels(image)) {
    logError("Screenshot '" + file.string() + "' not written: there is no image to write");
    return false;
  }
  const std::optional<std::string> png = encodePng(image);
  if (!png) {
    logError("Screenshot '" + file.string() + "' not written: PNG encoding failed");
    return false;
  }
  return writeFileAtomically(file, *png);
}

std::optional<PixelImage> readImageFile(const std::filesystem::path& file) {
  std::error_code error;
  // The overload with an error code does not throw when the lookup fails; such a failure is
  // treated as not found.
  if (!std::filesystem::exists(file, error)) {
    logWarning("Image '" + file.string() + "' not found");
    return std::nullopt;
  }
  const std::optional<std::string> bytes = readWholeFile(file, kMaxImageFileBytes);
  if (!bytes) return std::nullopt;  // readWholeFile has logged why
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
  // stb takes the length as an int; the 64 MiB limit passed to readWholeFile is far below its
  // maximum.
  const auto size = static_cast<int>(bytes->size());
  int width = 0, height = 0, channels = 0;
  // Reads only the header, so an oversized image is refused before memory is allocated for its
  // pixels. If the header can't be read, the decode below fails and logs the warning.
  if (stbi_info_from_memory(data, size, &width, &height, &channels) &&
      (width > kMaxImageSide || height > kMaxImageSide)) {
    logWarning("Image '" + file.string() + "' is " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels, more than the " + std::to_string(kMaxImageSide) + " a side the game reads");
    return std::nullopt;
  }
  // The final 4 makes stb return RGBA whatever the file holds, so `channels` is not used for the
  // size. stb allocates the buffer, and the deleter hands it back to stb on each way out.
  std::unique_ptr<stbi_uc, void (*)(void*)> decoded(stbi_load_from_memory(data, size, &width, &height, &channels, 4),
                                                    stbi_image_free);
  if (!decoded) {
    logWarning("Image '" + file.string() + "' is not a readable image: " + stbi_failure_reason());
    return std::nullopt;
  }
  PixelImage image{width, height, {}};
  image.rgba.assign(decoded.get(),
                    decoded.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  return image;
}

}  // namespace gw
