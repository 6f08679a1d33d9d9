/*
 * Draws the shared disc texture in code, on the first call, and hands the same sprite to later
 * callers.
 */
#include "game/content/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/sprite.h"

std::shared_ptr<const gw::Sprite> discSprite() {
  static const std::shared_ptr<const gw::Sprite> disc = [] {
    constexpr int kSide = 128;
    constexpr float kRadius = kSide / 2.0f;
    // All bytes start at 255, so the colour is white throughout and the loop writes only alpha.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide * kSide * 4), 255);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // Distances run from texel centres: at x = 0, y = 64 the distance is about 63.5, giving
        // half coverage and alpha 126.
        const float dx = static_cast<float>(x) + 0.5f - kRadius, dy = static_cast<float>(y) + 0.5f - kRadius;
        // A one-texel ramp at the rim keeps the edge smooth at any size it is drawn.
        const float coverage = std::clamp(kRadius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        rgba[static_cast<std::size_t>((y * kSide + x) * 4 + 3)] = static_cast<std::uint8_t>(coverage * 255);
      }
    return gw::Sprite::create("disc", kSide, kSide, std::move(rgba));
  }();
  return disc;
}
