#include "engine/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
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

void appendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

Rgba8 PixelImage::pixel(int x, int y) const {
  if (empty() || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return {};
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::uint8_t* p =
      &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Rgba8 PixelImage::pixelAtScreenPoint(float x, float y) const {
  return pixel(static_cast<int>(std::floor(x)), height - 1 - static_cast<int>(std::floor(y)));
}

bool writePng(const PixelImage& image, const std::filesystem::path& file) {
  if (image.empty() ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    logError("Screenshot '" + file.string() + "' not written: there is no image to write");
    return false;
  }
  std::string png;
  if (!stbi_write_png_to_func(appendToString, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    logError("Screenshot '" + file.string() + "' not written: PNG encoding failed");
    return false;
  }
  return writeFileAtomically(file, png);
}

std::optional<PixelImage> readImageFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    logWarning("Image '" + file.string() + "' not found");
    return std::nullopt;
  }
  const std::optional<std::string> bytes = readWholeFile(file, kMaxImageFileBytes);
  if (!bytes) return std::nullopt;  // readWholeFile has logged why
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
  const auto size = static_cast<int>(bytes->size());
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(data, size, &width, &height, &channels) &&
      (width > kMaxImageSide || height > kMaxImageSide)) {
    logWarning("Image '" + file.string() + "' is " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels, more than the " + std::to_string(kMaxImageSide) + " a side the game reads");
    return std::nullopt;
  }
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
