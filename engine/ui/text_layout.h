// Text layout: places the code points of a text inside a rectangle — explicit line breaks, word
// wrapping at spaces, horizontal and vertical alignment, line spacing, and on request the largest
// font size down to a floor at which the text fits. A pure function of the font, the text, the
// style and the rectangle; the Text widget caches its result.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vec2.h"

namespace gw {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextStyle {
  float fontSize = 14;  // pixels per em, in the canvas's units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at spaces (inside a word when it is wider than the rectangle)
  float lineSpacing = 1;  // multiple of the font's own line height
  // Above 0 (and below fontSize): the text shrinks, to no less than this size, until its lines fit
  // the rectangle's width and its block the height. A text that fits nowhere keeps this size.
  float minFontSize = 0;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextLayout {
  static constexpr int kLineBreak = -1;  // glyph of a '\n': placed, never drawn

  // One entry per code point, in order: the font's glyph and the pen position on the baseline
  // where it starts (y up, in the rectangle's space).
  struct Glyph {
    int glyph = 0;
    Vec2 pen;
  };
  std::vector<Glyph> glyphs;
  Vec2 endPen;                    // where a code point appended at the end would start
  float ascent = 0, descent = 0;  // of the font at this size (descent negative)
  int lineCount = 0;
  float fontSize = 0;  // the size laid out at: the style's, or less when it shrank to fit
  float width = 0;     // of the widest line, without the spaces at its end
  float height = 0;    // of the block of lines, from the first ascent to the last descent

  // Pen position of a caret standing before code point `index` (at the end when past it).
  Vec2 caretPen(std::size_t index) const { return index < glyphs.size() ? glyphs[index].pen : endPen; }
};

TextLayout layoutText(const Font& font, std::u32string_view text, const TextStyle& style, Rect rect);

}  // namespace gw
