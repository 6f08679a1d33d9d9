/*
 * Turns code points into glyphs with pen positions. layoutAtSize does one full pass: it looks up
 * glyphs, measures advances, breaks lines from them, then aligns the block and each line in the
 * rectangle. layoutText runs that pass at the style's size and may repeat it at smaller ones; each
 * pass starts afresh, since advances and line breaks depend on the size.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cstddef>

#include "engine/ui/font.h"

namespace gw {
namespace {

// The largest size_t, so it would pass a "greater than begin" test; compare with kNone first.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct Line {
  std::size_t begin, end, next;  // drawn code points [begin, end); the next line starts at next
};

// Advance of each code point, kerning with its right neighbour included.
std::vector<float> advancesOf(const Font& font, std::u32string_view text, const std::vector<int>& glyphs, float size) {
  std::vector<float> advances(text.size(), 0.0f);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (glyphs[i] == TextLayout::kLineBreak) continue;
    advances[i] = font.advance(glyphs[i], size);
    if (i + 1 < text.size() && glyphs[i + 1] != TextLayout::kLineBreak)
      advances[i] += font.kerning(glyphs[i], glyphs[i + 1], size);
  }
  return advances;
}

// Greedy breaking: a line ends at '\n', or before the word that would cross maxWidth (inside the
// word when it is the line's first). The spaces at a wrap hang past the line's end.
std::vector<Line> breakLines(std::u32string_view text, const std::vector<float>& advances, bool wrap, float maxWidth) {
  // With advances of 10 and maxWidth 35, "ab cd" reaches 40 at 'c' and breaks at the space into
  // "ab" and "cd", while "abcde" breaks before 'd'. Each line takes in at least one code point
  // before it wraps, so the loop moves on even when a single glyph is too wide. An empty text, or
  // the end after a final '\n', still yields one empty line.
  std::vector<Line> lines;
  std::size_t begin = 0;
  for (;;) {
    float x = 0;
    std::size_t lastSpace = kNone;
    std::size_t i = begin;
    Line line{begin, text.size(), text.size()};
    for (; i < text.size(); ++i) {
      const char32_t c = text[i];
      if (c == U'\n') {
        line = {begin, i, i + 1};
        break;
      }
      if (c == U' ') {
        lastSpace = i;
      } else if (wrap && i > begin && x + advances[i] > maxWidth) {
        line = lastSpace != kNone && lastSpace > begin ? Line{begin, lastSpace, lastSpace + 1} : Line{begin, i, i};
        break;
      }
      x += advances[i];
    }
    lines.push_back(line);
    if (i >= text.size()) return lines;
    begin = line.next;
  }
}

float sumOf(const std::vector<float>& advances, std::size_t begin, std::size_t end) {
  float sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += advances[i];
  return sum;
}

// Spaces at the end are left out so that they don't push centred or right-aligned words to the
// left.
float trimmedWidth(std::u32string_view text, const std::vector<float>& advances, const Line& line) {
  std::size_t end = line.end;
  while (end > line.begin && text[end - 1] == U' ') --end;
  return sumOf(advances, line.begin, end);
}

// Both helpers rely on TextAnchor listing three columns for each row: MiddleRight is 5, so column
// 2 and row 1. Reordering the enum breaks them.
int columnOf(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int rowOf(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Each smaller try is about 8% smaller: a few tries reach any size a label needs.
constexpr float kShrinkStep = 0.92f;

TextLayout layoutAtSize(const Font& font, std::u32string_view text, const TextStyle& style, Rect rect, float size) {
  TextLayout layout;
  layout.fontSize = size;
  const Font::LineMetrics metrics = font.lineMetrics(size);
  layout.ascent = metrics.ascent;
  layout.descent = metrics.descent;

  std::vector<int> glyphs(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    glyphs[i] = text[i] == U'\n' ? TextLayout::kLineBreak : font.glyphIndex(text[i]);
  const std::vector<float> advances = advancesOf(font, text, glyphs, size);
  // In a rectangle without width, wrapping would put nearly every glyph on its own line, so it is
  // turned off.
  const std::vector<Line> lines = breakLines(text, advances, style.wrap && rect.width > 0, rect.width);
  layout.lineCount = static_cast<int>(lines.size());

  const float lineHeight = (metrics.ascent - metrics.descent + metrics.lineGap) * style.lineSpacing;
  // There is at least one line, so the subtraction can't wrap around. Ascent 10, descent -3, gap 1
  // and spacing 1.5 give a line height of 21, and three lines take 13 + 42 = 55.
  const float blockHeight = metrics.ascent - metrics.descent + lineHeight * static_cast<float>(lines.size() - 1);
  layout.height = blockHeight;
  const float blockTop = rowOf(style.alignment) == 0   ? rect.yMax()
                         : rowOf(style.alignment) == 1 ? rect.center().y + blockHeight * 0.5f
                                                       : rect.yMin() + blockHeight;
  const float alignShare = static_cast<float>(columnOf(style.alignment)) * 0.5f;

  layout.glyphs.resize(text.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float baseline = blockTop - metrics.ascent - lineHeight * static_cast<float>(l);
    float x = rect.xMin() + (rect.width - trimmedWidth(text, advances, line)) * alignShare;
    // Runs to next rather than end, so the space or '\n' at a break gets a pen too and caretPen
    // can index by code point.
    for (std::size_t i = line.begin; i < line.next; ++i) {
      layout.glyphs[i] = {glyphs[i], {x, baseline}};
      x += advances[i];
    }
    // Overwritten for each line, so the last line's end remains; for an empty text it is the
    // aligned start.
    layout.endPen = {x, baseline};
  }
  return layout;
}

}  // namespace

TextLayout layoutText(const Font& font, std::u32string_view text, const TextStyle& style, Rect rect) {
  TextLayout layout = layoutAtSize(font, text, style, rect, style.fontSize);
  // A floor above the style's size is lowered to it, so the text never grows; 0 turns shrinking
  // off.
  const float smallest = std::min(style.minFontSize, style.fontSize);
  while (smallest > 0 && layout.height > rect.height && layout.fontSize > smallest)
    layout = layoutAtSize(font, text, style, rect, std::max(smallest, layout.fontSize * kShrinkStep));
  return layout;
}

}  // namespace gw
