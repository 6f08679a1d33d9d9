/*
 * Builds sprites through one checked factory, so a Sprite that exists has sides in range and a
 * pixel buffer of matching length; callers must handle a null result.
 */
#include "engine/ui/sprite.h"

#include <utility>

#include "engine/platform/log.h"

namespace gw {

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : UiTexture(Format::Rgba8, width, height, std::move(rgba)), name_(std::move(name)) {}

std::shared_ptr<const Sprite> Sprite::create(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    logError("Sprite '" + name + "' refused: size " + std::to_string(width) + "x" + std::to_string(height) +
             " is outside 1.." + std::to_string(kMaxSide));
    return nullptr;
  }
  // With both sides already checked, this is at most 4096 * 4096 * 4 = 67108864 bytes; a 2x2 image
  // needs 16.
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (rgba.size() != expected) {
    logError("Sprite '" + name + "' refused: " + std::to_string(rgba.size()) + " bytes of pixels for " +
             std::to_string(width) + "x" + std::to_string(height) + " RGBA (" + std::to_string(expected) +
             " expected)");
    return nullptr;
  }
  // The constructor is private, which std::make_shared could not call, hence the plain new.
  return std::shared_ptr<const Sprite>(new Sprite(std::move(name), width, height, std::move(rgba)));
}

}  // namespace gw
