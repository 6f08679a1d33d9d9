/*
 * Packs rasterised glyphs into one texture, left to right on shelves stacked in y. A lookup
 * returns the stored entry or rasterises the glyph, reserves room and copies it in. The first
 * glyph that does not fit marks the atlas as overflowed, and new glyphs are then refused until
 * clear() empties it.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/ui/font.h"

namespace gw {
namespace {

constexpr int kWhiteBlockSide = 3;  // sampled at its centre, so filtering never reaches a glyph
// An empty pixel between neighbours keeps filtering at a glyph's edge from picking up the next
// one.
constexpr int kPadding = 1;

}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
  // Collisions cost time but not correctness, since Key compares all three fields.
  return std::hash<std::uint64_t>()(k.font * 0x9E3779B97F4A7C15ull ^ (std::uint64_t(k.glyph) << 16) ^
                                    std::uint64_t(k.pixelSize));
}

GlyphAtlas::GlyphAtlas(int side)
    : UiTexture(Format::Alpha8, side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side)) {
  clear();
}

void GlyphAtlas::clear() {
  std::vector<std::uint8_t>& pixels = mutablePixels();
  std::fill(pixels.begin(), pixels.end(), 0);
  for (int y = 0; y < kWhiteBlockSide; ++y)
    std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width(), kWhiteBlockSide, 255);
  entries_.clear();
  // The first shelf begins right of the white block, at x = 3 + 1 = 4, so no glyph overwrites it.
  shelfX_ = kWhiteBlockSide + kPadding;
  shelfY_ = 0;
  shelfHeight_ = kWhiteBlockSide;
  overflowed_ = false;
  ++generation_;
  markChanged();
}

const GlyphAtlas::Entry* GlyphAtlas::find(const Font& font, int glyph, int pixelSize) {
  const Key key{font.id(), glyph, pixelSize};
  if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
  // Glyphs packed earlier are still found above after an overflow.
  if (overflowed_) return nullptr;
  const Font::Bitmap bitmap = font.rasterize(glyph, pixelSize);
  Entry entry;
  entry.left = bitmap.left;
  entry.top = bitmap.top;
  // A blank glyph takes no room but is stored as well, so it is not rasterised again.
  if (bitmap.width > 0) {
    if (!reserve(bitmap.width, bitmap.height, entry)) {
      overflowed_ = true;
      return nullptr;
    }
    blit(entry, bitmap.coverage.data());
  }
  // unordered_map keeps its elements in place when it grows, so the pointer holds until clear().
  return &entries_.emplace(key, entry).first->second;
}

bool GlyphAtlas::reserve(int w, int h, Entry& entry) {
  // In a 1024-wide atlas with shelfX_ at 1000, a 30-wide glyph opens a new shelf below the tallest
  // glyph of the current one, plus padding.
  if (shelfX_ + w > width()) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (w > width() || shelfY_ + h > height()) return false;
  entry.x = shelfX_;
  entry.y = shelfY_;
  entry.width = w;
  entry.height = h;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void GlyphAtlas::blit(const Entry& entry, const std::uint8_t* coverage) {
  std::vector<std::uint8_t>& pixels = mutablePixels();
  // Copied row by row because an atlas row is width() bytes long and a bitmap row entry.width.
  for (int row = 0; row < entry.height; ++row)
    std::memcpy(&pixels[static_cast<std::size_t>(entry.y + row) * width() + entry.x],
                coverage + static_cast<std::size_t>(row) * entry.width, static_cast<std::size_t>(entry.width));
  markChanged();
}

}  // namespace gw
