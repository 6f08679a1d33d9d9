/*
 * Checks text from line layout up to what a label draws: wrapping, line breaks, alignment,
 * shrinking to a box, font loading and the glyph atlas. The layout tests call layoutText through a
 * small fixture and derive their boxes from widths measured with the same font, so few expected
 * values depend on the font's exact metrics. The widget tests go through a canvas and check that a
 * label follows its box and that bad fonts or bytes are handled. Glyph positions are pens on the
 * baseline, with y growing upward.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/log.h"
#include "engine/platform/utf8.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

struct TextLayoutFixture : ::testing::Test {
  std::shared_ptr<const Font> font = Font::defaultFont();
  // A fatal assertion here also skips the test body, which would otherwise dereference a null font
  // in lay.
  void SetUp() override { ASSERT_TRUE(font) << "fonts-dejavu-core provides " << kDefaultFontPath; }
  // The text is decoded first, so glyph indices count characters and not bytes: index 4 of a
  // Cyrillic word is its fifth letter. The default box is roomy enough that short texts don't
  // wrap.
  TextLayout lay(std::string_view text, TextStyle style, Rect rect = {0, 0, 1000, 500}) {
    return layoutText(*font, utf8::decodeAll(text), style, rect);
  }
  // The pen's end equals the width because the box starts at x 0 and the text stays on one line; a
  // text with a line break would give only its last line. Widths are for size 20, so callers scale
  // them: 30 / 20 = 1.5.
  float widthOf(std::string_view text) { return lay(text, {.fontSize = 20, .wrap = false}).endPen.x; }
};

TEST_F(TextLayoutFixture, WrapsAtSpacesAndInsideWordsTooLongForALine) {
  // The extra pixel keeps rounding from pushing out a text that should just fit.
  const float width = widthOf("one two") + 1;
  const TextLayout wrapped = lay("one two three", {.fontSize = 20}, {0, 0, width, 500});
  EXPECT_EQ(wrapped.lineCount, 2);
  // The space at index 7 keeps its place in the glyph list even though the line breaks there, so
  // "three" starts at index 8.
  EXPECT_FLOAT_EQ(wrapped.glyphs[8].pen.x, 0);  // "three" starts the second line
  EXPECT_LT(wrapped.glyphs[8].pen.y, wrapped.glyphs[0].pen.y);

  const TextLayout broken = lay("Автомобиль", {.fontSize = 20}, {0, 0, widthOf("Авто") + 1, 500});
  // There is no space to break at, so the word is cut wherever the box is full: ten letters in
  // room for about four take three lines.
  EXPECT_EQ(broken.lineCount, 3);
  EXPECT_FLOAT_EQ(broken.glyphs[4].pen.x, 0);

  EXPECT_EQ(lay("one two three", {.fontSize = 20, .wrap = false}, {0, 0, width, 500}).lineCount, 1);
}

// The glyphs are a, break, b, break, and a caret index counts the places between them, so 4 is the
// very end. The final break opens an empty third line, which counts, and the caret stands at its
// start, one line step below b.
TEST_F(TextLayoutFixture, LineBreaksStartNewLinesAndTheCaretFollows) {
  const TextLayout layout = lay("a\nb\n", {.fontSize = 20});
  EXPECT_EQ(layout.lineCount, 3);
  EXPECT_EQ(layout.glyphs[1].glyph, TextLayout::kLineBreak);
  const float lineStep = layout.glyphs[0].pen.y - layout.glyphs[2].pen.y;
  EXPECT_GT(lineStep, 20);
  EXPECT_FLOAT_EQ(layout.caretPen(4).x, 0);
  EXPECT_FLOAT_EQ(layout.glyphs[2].pen.y - layout.caretPen(4).y, lineStep);
  // Line spacing multiplies the step between lines but leaves the first line where it was, so b
  // moves from one step below a to two.
  EXPECT_FLOAT_EQ(lay("a\nb", {.fontSize = 20, .lineSpacing = 2}).glyphs[2].pen.y,
                  layout.glyphs[0].pen.y - 2 * lineStep);
}

// A message longer than its box wraps within the width and shrinks until its lines fit the
// height, but never below the smallest size; with no smallest size it keeps its size.
TEST_F(TextLayoutFixture, ShrinksToFitTheRectangleDownToTheSmallestSize) {
  const std::string_view message = "Could not load my car: the file holds a construction this game cannot build.";
  // The width is that of the opening words at size 30, so the whole message can't stay on one line
  // at that size.
  const Rect box{0, 0, widthOf("Could not load my car:") * 1.5f, 80};
  const TextLayout fixed = lay(message, {.fontSize = 30}, box);
  EXPECT_FLOAT_EQ(fixed.fontSize, 30);
  // Fatal, because the checks below would prove nothing if the text fitted without shrinking.
  ASSERT_GT(fixed.height, box.height) << "the case needs a text taller than its box";

  const TextLayout fitted = lay(message, {.fontSize = 30, .minFontSize = 10}, box);
  EXPECT_LT(fitted.fontSize, 30);
  EXPECT_GE(fitted.fontSize, 10);
  EXPECT_LE(fitted.height, box.height);
  EXPECT_GT(fitted.lineCount, 1) << "it wraps as well as shrinks";
  for (const TextLayout::Glyph& g : fitted.glyphs) {
    EXPECT_GE(g.pen.x, box.xMin() - 0.01f);
    EXPECT_LE(g.pen.x, box.xMax() + 0.01f);
    // Ascent is positive and descent negative, both measured from the baseline, so these two sums
    // are the top and bottom of the glyph's line. The horizontal checks cover only where each
    // glyph starts, not its right edge.
    EXPECT_LE(g.pen.y + fitted.ascent, box.yMax() + 0.01f);
    EXPECT_GE(g.pen.y + fitted.descent, box.yMin() - 0.01f);
  }

  const TextLayout floored = lay(message, {.fontSize = 30, .minFontSize = 26}, box);
  EXPECT_FLOAT_EQ(floored.fontSize, 26) << "no smaller than the smallest size, even when it does not fit";
  EXPECT_FLOAT_EQ(lay("short", {.fontSize = 30, .minFontSize = 10}, box).fontSize, 30)
      << "a text that fits keeps its size";
}

struct AlignCase {
  TextAnchor anchor;
  float left;      // where the line starts, as a share of the spare width
  float topShare;  // where the block's top sits, as a share of the spare height, from the top
};

class TextAlignment : public TextLayoutFixture, public ::testing::WithParamInterface<AlignCase> {};

// The trailing space must not count towards the width, or the right and centred cases would sit
// too far left; that is why the expected width leaves it out. For LowerRight the whole spare
// height goes above, so the block's top is at 50 + blockHeight and its bottom on the box's lower
// edge.
TEST_P(TextAlignment, PlacesTheBlockInTheRectangle) {
  const Rect rect{100, 50, 600, 300};
  const TextLayout layout = lay("Жук ", {.fontSize = 30, .alignment = GetParam().anchor}, rect);
  const float textWidth = widthOf("Жук") * 1.5f;  // same text at 30 px
  EXPECT_NEAR(layout.glyphs[0].pen.x, rect.x + (rect.width - textWidth) * GetParam().left, 0.5f);
  const float blockHeight = layout.ascent - layout.descent;
  const float top = rect.yMax() - (rect.height - blockHeight) * GetParam().topShare;
  EXPECT_NEAR(layout.glyphs[0].pen.y, top - layout.ascent, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{TextAnchor::UpperRight, 1, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAnchor::LowerCenter, 0.5f, 1},
                                           AlignCase{TextAnchor::LowerRight, 1, 1}));

struct FitCase {
  const char* name;
  std::string_view text;
  TextStyle style;
  Rect rect;
  bool shrinks;  // below the style's size
  bool fits;     // width and height inside the rectangle
  // googletest finds this by argument lookup and prints the case's name instead of its raw bytes.
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class TextFit : public TextLayoutFixture, public ::testing::WithParamInterface<FitCase> {};

// A shrunk text takes the largest size that fits, never less than the floor: one size step up
// (2 %) would cross the rectangle.
TEST_P(TextFit, ShrinksToTheLargestSizeThatFitsAndNoFurtherThanTheFloor) {
  const FitCase& c = GetParam();
  const TextLayout layout = lay(c.text, c.style, c.rect);
  EXPECT_EQ(layout.fontSize < c.style.fontSize, c.shrinks) << "size " << layout.fontSize;
  EXPECT_GE(layout.fontSize, c.style.minFontSize);
  const bool inside = layout.width <= c.rect.width + 1e-3f && layout.height <= c.rect.height + 1e-3f;
  EXPECT_EQ(inside, c.fits) << layout.width << "x" << layout.height;
  // Only a size chosen by fitting can be tested this way. At the floor the size comes from the
  // floor itself, and a larger one says nothing about the choice.
  if (c.shrinks && c.fits && layout.fontSize > c.style.minFontSize) {
    TextStyle larger = c.style;
    larger.fontSize = layout.fontSize * 1.02f;
    // With no smallest size the layout can't shrink, so it is made at exactly the larger size.
    larger.minFontSize = 0;
    const TextLayout over = lay(c.text, larger, c.rect);
    EXPECT_TRUE(over.width > c.rect.width || over.height > c.rect.height);
  }
  // A text too wide even at the floor must run over the far side, not off the start. Empty text
  // has no first glyph to check.
  if (!layout.glyphs.empty()) EXPECT_GE(layout.glyphs[0].pen.x, c.rect.x - 1e-3f) << "starts inside the box";
}

// The cases differ in which limit acts: width, height after wrapping, the floor, or none. In
// EmptyTextFits the box is only 10 tall for a size of 30, yet nothing shrinks, so empty text must
// not claim the height of a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFit,
    ::testing::Values(
        FitCase{"RoomyKeepsItsSize",
                "Копировать",
                {.fontSize = 30, .wrap = false, .minFontSize = 15},
                {0, 0, 400, 60},
                false,
                true},
        FitCase{"TooWideShrinks",
                "Копировать",
                {.fontSize = 30, .alignment = TextAnchor::MiddleCenter, .wrap = false, .minFontSize = 15},
                {10, 0, 120, 60},
                true,
                true},
        FitCase{
            "TooTallShrinks", "Use", {.fontSize = 40, .wrap = false, .minFontSize = 10}, {0, 0, 400, 30}, true, true},
        FitCase{"WrappedShrinksUntilTheLinesFitTheHeight",
                "one two three four five six",
                {.fontSize = 30, .minFontSize = 8},
                {0, 0, 200, 80},
                true,
                true},
        FitCase{"NoRoomStopsAtTheFloor",
                "Сохранения",
                {.fontSize = 30, .wrap = false, .minFontSize = 20},
                {0, 0, 40, 60},
                true,
                false},
        FitCase{
            "WithoutAFloorNeverShrinks", "Сохранения", {.fontSize = 30, .wrap = false}, {0, 0, 40, 60}, false, false},
        FitCase{"EmptyTextFits", "", {.fontSize = 30, .wrap = false, .minFontSize = 10}, {0, 0, 40, 10}, false, true}));

// The widget lays its text out again when its box changes: narrower, it shrinks; wider, it grows
// back to its own size.
TEST(TextWidget, AShrinkingLabelFollowsItsBox) {
  TestWorld t;
  UiSystem::install(t.world());
  Canvas& canvas = createCanvas();
  GameObject& holder = createWidget("label", &canvas.transform(), {.sizeDelta = {600, 80}});
  Text& label = *holder.addComponent<Text>();
  label.setStyle({.fontSize = 40, .wrap = false});
  label.setMinFontSize(12);
  label.setText("Повернуть");
  EXPECT_FLOAT_EQ(label.layout().fontSize, 40);
  // No frame is stepped before the layout is read, so asking for the layout must itself notice the
  // new box.
  holder.getComponent<RectTransform>()->setSizeDelta({120, 80});
  EXPECT_LT(label.layout().fontSize, 40);
  EXPECT_LE(label.layout().width, 120 + 1e-3f);
  holder.getComponent<RectTransform>()->setSizeDelta({600, 80});
  EXPECT_FLOAT_EQ(label.layout().fontSize, 40);
}

TEST(Fonts, AMissingOrDamagedFontIsReportedAndDrawsNothing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gw_ui_font_test";
  std::filesystem::create_directories(dir);
  std::ifstream real(kDefaultFontPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before it is loaded.
  std::ofstream(dir / "truncated.ttf", std::ios::binary) << bytes.substr(0, 2000);
  std::ofstream(dir / "noise.ttf", std::ios::binary) << std::string(5000, '\x5A');

  LogCapture log;
  EXPECT_FALSE(Font::load(dir / "missing.ttf"));
  EXPECT_FALSE(Font::load(dir / "truncated.ttf"));
  EXPECT_FALSE(Font::load(dir / "noise.ttf"));
  // One error for each failed load, neither silent nor repeated.
  EXPECT_EQ(log.count(LogLevel::Error), 3u);
  std::filesystem::remove_all(dir);

  TestWorld t;
  UiSystem& ui = UiSystem::install(t.world());
  Canvas& canvas = createCanvas();
  Text& label = *createWidget("label", &canvas.transform()).addComponent<Text>();
  label.setFont(nullptr);
  label.setText("ничего");
  // A caret is drawn as well, so asking for one checks that it too adds no vertices without a
  // font.
  label.setCaret(0);
  EXPECT_TRUE(ui.buildDrawList().vertices.empty());
}

TEST(Fonts, InvalidBytesInALabelShowAsReplacementGlyphs) {
  TestWorld t;
  UiSystem& ui = UiSystem::install(t.world());
  Canvas& canvas = createCanvas();
  Text& label = *createWidget("label", &canvas.transform(), {.sizeDelta = {400, 100}}).addComponent<Text>();
  // The literal is split because a hex escape takes in every hex digit after it, and b is one. The
  // byte 0xFF never occurs in valid UTF-8; it becomes a single glyph, which makes three glyphs of
  // four vertices each.
  label.setText(
      "a\xFF"
      "b");
  EXPECT_EQ(label.layout().glyphs.size(), 3u);
  EXPECT_EQ(ui.buildDrawList().vertices.size(), 3u * 4u);
}

TEST(GlyphAtlasPacking, AFullAtlasSaysSoAndStartsOverWhenCleared) {
  const std::shared_ptr<const Font> font = Font::defaultFont();
  ASSERT_TRUE(font);
  GlyphAtlas atlas(64);
  const int glyph = font->glyphIndex(U'Ж');
  EXPECT_TRUE(atlas.find(*font, glyph, 20));
  EXPECT_EQ(atlas.find(*font, glyph, 20), atlas.find(*font, glyph, 20));  // rasterised once
  const GlyphAtlas::Entry* last = nullptr;
  // Each size needs its own entry, so the small atlas fills up. The loop ends after the call that
  // sets the flag, so last holds that call's result, which must be null; the bound of 60 only
  // stops a loop that never overflows.
  for (int size = 21; size < 60 && !atlas.overflowed(); ++size) last = atlas.find(*font, glyph, size);
  EXPECT_TRUE(atlas.overflowed());
  EXPECT_EQ(last, nullptr);

  const std::uint64_t version = atlas.version();
  atlas.clear();
  EXPECT_FALSE(atlas.overflowed());
  // Clearing must raise the version, so that anything keyed to the old contents can tell they are
  // gone.
  EXPECT_GT(atlas.version(), version);
  EXPECT_TRUE(atlas.find(*font, glyph, 40));
  EXPECT_EQ(atlas.pixels()[0], 255);  // the white block stays
}

}  // namespace
}  // namespace gw::test
