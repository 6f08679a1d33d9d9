// Text: a label drawn from UTF-8 (bytes that are not valid UTF-8 show as U+FFFD) in a font,
// laid out in its rectangle by a TextStyle (size, alignment, wrapping, line spacing, shrinking to
// fit). Glyphs are rasterised at the size they reach on screen. The layout and its glyph quads
// are cached until the text, the style, the font, the rectangle's size, the screen size of the
// glyphs or the atlas changes. Uses the default font unless told otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"

namespace gw {

class GlyphAtlas;

class Text final : public Graphic {
 public:
  static constexpr int kMaxPixelSize = 256;  // glyphs larger on screen are drawn magnified

  Text();

  const std::string& text() const { return text_; }
  void setText(std::string utf8);
  const TextStyle& style() const { return style_; }
  void setStyle(const TextStyle& style);
  void setFontSize(float size);
  void setAlignment(TextAnchor alignment);
  void setWrap(bool wrap);
  // Shrinks the text to fit its rectangle, down to `minSize` (0: always the style's size).
  void setMinFontSize(float minSize);
  const std::shared_ptr<const Font>& font() const { return font_; }
  void setFont(std::shared_ptr<const Font> font);  // null: nothing is drawn

  // A caret before code point `index`, drawn in the text's colour (the input field's).
  void setCaret(std::optional<std::size_t> index) { caret_ = index; }
  std::optional<std::size_t> caret() const { return caret_; }

  // The layout in the current rectangle; empty without a font.
  const TextLayout& layout();

  void populate(UiMeshWriter& writer, const RectTransform& rect) override;

 private:
  struct GlyphQuad {
    std::array<Vec2, 4> corners, uvs;
  };
  struct QuadsKey {
    int pixelSize = 0;
    std::uint64_t atlas = 0, atlasGeneration = 0;
    bool operator==(const QuadsKey&) const = default;
  };

  const TextLayout& layoutIn(Rect rect);
  const std::vector<GlyphQuad>& glyphQuads(GlyphAtlas& atlas, int pixelSize);
  void addCaret(UiMeshWriter& writer, const TextLayout& layout, Color32 color) const;

  std::string text_;
  std::u32string codepoints_;
  TextStyle style_;
  std::shared_ptr<const Font> font_;
  std::optional<std::size_t> caret_;

  TextLayout layout_;
  bool layoutValid_ = false;
  Vec2 layoutSize_;
  std::vector<GlyphQuad> quads_;  // of layout_
  std::optional<QuadsKey> quadsKey_;
};

}  // namespace gw
