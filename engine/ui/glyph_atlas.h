// GlyphAtlas: every glyph the UI has drawn so far, rasterised once per (font, glyph, pixel size)
// and packed in shelves into one 8-bit coverage texture. A small white block in the corner lets
// untextured quads share the atlas with text, so both go out in the same draw command. Owned by
// the UiSystem; when it fills up, the system clears it and draws the frame again.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/math/vec2.h"
#include "engine/ui/ui_texture.h"

namespace gw {

class Font;

class GlyphAtlas final : public UiTexture {
 public:
  static constexpr int kDefaultSide = 1024;

  explicit GlyphAtlas(int side = kDefaultSide);

  // Pixel rectangle of the glyph in the atlas, and where its top-left lies relative to the pen
  // (pixels, y down). Glyphs with nothing to draw (a space) have zero width.
  struct Entry {
    int x = 0, y = 0, width = 0, height = 0, left = 0, top = 0;
  };
  // Rasterises the glyph on first use; null once the atlas has no room (overflowed() is then true).
  const Entry* find(const Font& font, int glyph, int pixelSize);

  Vec2 uvOf(float x, float y) const { return {x / static_cast<float>(width()), y / static_cast<float>(height())}; }
  Vec2 whiteUv() const { return uvOf(1.5f, 1.5f); }

  bool overflowed() const { return overflowed_; }
  // Forgets every glyph (the white block stays) and lets packing start over.
  void clear();
  // Grows with every clear(): entries found before are stale once it changed.
  std::uint64_t generation() const { return generation_; }

 private:
  struct Key {
    std::uint64_t font;
    int glyph, pixelSize;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };

  bool reserve(int width, int height, Entry& entry);
  void blit(const Entry& entry, const std::uint8_t* coverage);

  std::unordered_map<Key, Entry, KeyHash> entries_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool overflowed_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace gw
