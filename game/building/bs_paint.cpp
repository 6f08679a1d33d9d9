/*
 * Converts block colours between "#rrggbb" text, 8-bit channels and the engine's float colours,
 * and tints a block's renderers with them. Text that does not parse gives no colour rather than a
 * default one. Painting keeps the 8-bit colour as it was given and derives each renderer's float
 * tint from it, so rounding never builds up.
 */
#include "game/building/bs_paint.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamps before the cast, since a value outside 0 to 1 would not fit the byte; 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<BlockColor> BlockColor::fromHex(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint8_t channels[3];
  for (std::size_t c = 0; c < 3; ++c) {
    // For "#1a0000" the first pass reads '1' and 'a': 1 * 16 + 10 = 26.
    const int hi = hexDigit(text[1 + 2 * c]), lo = hexDigit(text[2 + 2 * c]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return BlockColor{channels[0], channels[1], channels[2]};
}

BlockColor BlockColor::of(gw::Color color) { return {channel(color.r), channel(color.g), channel(color.b)}; }

std::string BlockColor::hex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t c : {r, g, b}) {
    text += kDigits[c >> 4];
    text += kDigits[c & 15];
  }
  return text;
}

gw::Color BlockColor::shaded(float shade, float alpha) const {
  return {r / 255.0f * shade, g / 255.0f * shade, b / 255.0f * shade, alpha};
}

void bs_Paint::setCatalogueColor(BlockColor color, float alpha) {
  // The looks were made in this colour: tinting them now would only copy their materials.
  catalogue_ = color_ = color;
  alpha_ = alpha;
}

void bs_Paint::Paint(BlockColor color) {
  color_ = color;
  for (const Look& look : looks)
    if (gw::Renderer* renderer = look.renderer.get()) renderer->material()->setColor(color.shaded(look.shade, alpha_));
}
