/*
 * Draws a label through two caches, one built on the other. Setters only clear layoutValid_; the
 * next layout() or populate() call has layoutIn place the code points again, which also drops the
 * quads made from the old layout. populate() then gets quads from glyphQuads for the current pixel
 * size and atlas, and adds them in the current colour. Colour and caret are in neither cache, so
 * changing them costs no new layout.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/utf8.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh_writer.h"

namespace gw {

Text::Text() : font_(Font::defaultFont()) {}

void Text::setText(std::string utf8) {
  if (utf8 == text_) return;
  text_ = std::move(utf8);
  // Layout and caret positions count code points, not bytes, so this must change together with
  // text_: a two-byte "é" is one entry.
  codepoints_ = utf8::decodeAll(text_);
  layoutValid_ = false;
}

void Text::setStyle(const TextStyle& style) {
  if (style == style_) return;
  style_ = style;
  layoutValid_ = false;
}

void Text::setFontSize(float size) {
  TextStyle s = style_;
  s.fontSize = size;
  setStyle(s);
}

void Text::setAlignment(TextAnchor alignment) {
  TextStyle s = style_;
  s.alignment = alignment;
  setStyle(s);
}

void Text::setWrap(bool wrap) {
  TextStyle s = style_;
  s.wrap = wrap;
  setStyle(s);
}

void Text::setMinFontSize(float minSize) {
  TextStyle s = style_;
  s.minFontSize = minSize;
  setStyle(s);
}

void Text::setFont(std::shared_ptr<const Font> font) {
  font_ = std::move(font);
  layoutValid_ = false;
}

const TextLayout& Text::layoutIn(Rect rect) {
  if (!layoutValid_ || layoutSize_ != rect.size()) {
    // Without a font or with a size of 0 or less the layout is empty, which keeps layoutText from
    // being handed a null font.
    layout_ = font_ && style_.fontSize > 0 ? layoutText(*font_, codepoints_, style_, rect) : TextLayout{};
    layoutSize_ = rect.size();
    layoutValid_ = true;
    quadsKey_.reset();
  }
  return layout_;
}

const TextLayout& Text::layout() {
  const RectTransform* rect = gameObject().getComponent<RectTransform>();
  return layoutIn(rect ? rect->rect() : Rect{});
}

void Text::populate(UiMeshWriter& writer, const RectTransform& rect) {
  const TextLayout& laid = layoutIn(rect.rect());
  // An empty text with a caret goes on, so that an empty input field still shows where typing
  // starts.
  if (!font_ || (laid.glyphs.empty() && !caret_)) return;
  writer.useAtlas();
  const Color32 color = toColor32(drawColor());
  // 14 units at 2 pixels per unit ask for 28-pixel glyphs; 150 units would ask for 300 and get
  // 256.
  const int pixelSize =
      std::clamp(static_cast<int>(std::lround(laid.fontSize * writer.pixelsPerUnit())), 1, kMaxPixelSize);
  for (const GlyphQuad& quad : glyphQuads(writer.atlas(), pixelSize)) writer.addQuad(quad.corners, quad.uvs, color);
  if (caret_) addCaret(writer, laid, color);
}

// Glyph bitmaps come at a whole pixel size, scaled back to the layout's units (at the size laid
// out, which a text shrunk to fit makes smaller than the style's).
const std::vector<Text::GlyphQuad>& Text::glyphQuads(GlyphAtlas& atlas, int pixelSize) {
  const QuadsKey key{pixelSize, atlas.id(), atlas.generation()};
  if (quadsKey_ == key) return quads_;
  quads_.clear();
  // Undoes the rounding and clamping of pixelSize: 256-pixel bitmaps for a 150-unit layout are
  // scaled by about 0.586, so the text keeps its laid-out size.
  const float unitsPerPixel = layout_.fontSize / static_cast<float>(pixelSize);
  for (const TextLayout::Glyph& g : layout_.glyphs) {
    // kLineBreak is -1, not a glyph of the font, so it must not reach the atlas lookup.
    if (g.glyph == TextLayout::kLineBreak) continue;
    const GlyphAtlas::Entry* e = atlas.find(*font_, g.glyph, pixelSize);
    if (!e || e->width == 0) continue;
    const float left = g.pen.x + e->left * unitsPerPixel, right = left + e->width * unitsPerPixel;
    const float top = g.pen.y - e->top * unitsPerPixel, bottom = top - e->height * unitsPerPixel;
    const float u0 = static_cast<float>(e->x), v0 = static_cast<float>(e->y);
    const float u1 = u0 + e->width, v1 = v0 + e->height;
    quads_.push_back({{Vec2{left, bottom}, Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}},
                      {atlas.uvOf(u0, v1), atlas.uvOf(u0, v0), atlas.uvOf(u1, v0), atlas.uvOf(u1, v1)}});
  }
  // A full atlas left glyphs out; the UiSystem clears it and draws again, and they come back then.
  if (atlas.overflowed())
    quadsKey_.reset();
  else
    quadsKey_ = key;
  return quads_;
}

void Text::addCaret(UiMeshWriter& writer, const TextLayout& laid, Color32 color) const {
  const Vec2 pen = laid.caretPen(*caret_);
  // At least one screen pixel wide: size 14 gives 0.84 units, raised to 1 at one pixel per unit.
  // kEpsilon prevents a division by zero.
  const float width = std::max(1.0f / std::max(writer.pixelsPerUnit(), kEpsilon), laid.fontSize * 0.06f);
  const float bottom = pen.y + laid.descent, top = pen.y + laid.ascent;
  const Vec2 white = writer.atlas().whiteUv();
  writer.addQuad({Vec2{pen.x, bottom}, Vec2{pen.x, top}, Vec2{pen.x + width, top}, Vec2{pen.x + width, bottom}},
                 {white, white, white, white}, color);
}

}  // namespace gw
