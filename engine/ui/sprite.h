// gw::Sprite: an immutable RGBA8 image that images and icons show. Shared by pointer
// (std::shared_ptr<const Sprite>) between every record and widget that shows it; it lives as long
// as the longest holder, and a draw list keeps the sprites it draws alive until it is rebuilt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/ui/ui_texture.h"

namespace gw {

class Sprite final : public UiTexture {
 public:
  static constexpr int kMaxSide = 4096;

  // `rgba` holds width × height × 4 bytes, top row first. Null, with a log line, for a side
  // outside 1..kMaxSide or a pixel buffer of the wrong size.
  static std::shared_ptr<const Sprite> create(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

  const std::string& name() const { return name_; }
  Vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }

 private:
  Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
  std::string name_;
};

}  // namespace gw
