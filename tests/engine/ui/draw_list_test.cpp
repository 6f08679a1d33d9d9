/*
 * Checks the vertices, indices and commands that UiSystem builds from widgets, without a renderer.
 * Tests place panels, text, sprites or masks, call buildDrawList, and examine the geometry in
 * screen pixels with y pointing up. Glyphs and plain faces share one atlas, so the helpers tell
 * them apart by texture coordinates and look into the atlas for ink. Radial fills are measured by
 * the area of their triangles. Sprite creation is tested on its own, with no world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/log.h"
#include "engine/platform/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

// Exact comparison works because plain faces carry whiteUv() itself, not a computed neighbour.
bool isWhite(const GlyphAtlas& atlas, Vec2 uv) { return uv == atlas.whiteUv(); }

// Quads whose texture coordinates leave the atlas's white block: the glyphs.
std::vector<std::array<UiVertex, 4>> glyphQuads(const UiDrawList& list, const GlyphAtlas& atlas) {
  std::vector<std::array<UiVertex, 4>> quads;
  // Steps a quad at a time and judges it by its first vertex. Adding 3 on the left avoids the
  // unsigned wrap that size() - 3 would give for an empty list. A sprite quad would pass as a
  // glyph too, so this suits lists without sprites.
  for (std::size_t v = 0; v + 3 < list.vertices.size(); v += 4)
    if (!isWhite(atlas, list.vertices[v].uv))
      quads.push_back({list.vertices[v], list.vertices[v + 1], list.vertices[v + 2], list.vertices[v + 3]});
  return quads;
}

// True if at least one atlas pixel under the quad is inked. Corner 1 has the smallest texture
// coordinates and corner 3 the largest. Scaling them by the atlas size gives a pixel range that
// excludes its far edge.
bool hasCoverage(const GlyphAtlas& atlas, const std::array<UiVertex, 4>& quad) {
  const int x0 = static_cast<int>(quad[1].uv.x * atlas.width()), y0 = static_cast<int>(quad[1].uv.y * atlas.height());
  const int x1 = static_cast<int>(quad[3].uv.x * atlas.width()), y1 = static_cast<int>(quad[3].uv.y * atlas.height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (atlas.pixels()[static_cast<std::size_t>(y) * atlas.width() + x] > 0) return true;
  return false;
}

TEST_F(UiFixture, AButtonWithACyrillicLabelDrawsItsGlyphsInsideTheLabel) {
  ASSERT_TRUE(Font::defaultFont()) << "fonts-dejavu-core provides " << kDefaultFontPath;
  GameObject& button = panel("save", {800, 500, 320, 80});
  button.addComponent<Button>();
  GameObject& labelObject = createWidget("label", &button.transform(), RectLayout::stretch());
  Text& label = *labelObject.addComponent<Text>();
  label.setText("Сохранить");
  label.setStyle({.fontSize = 36, .alignment = TextAnchor::MiddleCenter});
  label.setColor(Color::black());

  const UiDrawList& list = ui.buildDrawList();
  const GlyphAtlas& atlas = *ui.glyphAtlas();
  const auto glyphs = glyphQuads(list, atlas);
  // Nine letters, although each takes two bytes in UTF-8: the text must be split by character.
  ASSERT_EQ(glyphs.size(), 9u);
  const Rect box = labelObject.getComponent<RectTransform>()->screenBounds();
  for (const auto& quad : glyphs) {
    for (const UiVertex& v : quad) {
      EXPECT_TRUE(box.contains(v.position)) << v.position.x << ", " << v.position.y;
      EXPECT_EQ(v.color, toColor32(Color::black()));
    }
    EXPECT_TRUE(hasCoverage(atlas, quad));
  }
  // The button's face and its label share one texture, so they go out in one command.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, ui.glyphAtlas());
  // One quad for the face and nine for the letters, at two triangles or six indices each: 60.
  EXPECT_EQ(list.commands[0].indexCount, 10u * 6u);
  expectNear(list.commands[0].clip, {0, 0, 1920, 1080});
}

// A message too long for its box wraps and shrinks, and its glyphs are drawn at the smaller
// size: every one of them inside the box.
TEST_F(UiFixture, AShrunkTextDrawsEveryGlyphInsideItsBox) {
  ASSERT_TRUE(Font::defaultFont());
  GameObject& labelObject = createWidget("status", &canvas.transform(), {.sizeDelta = {500, 90}});
  Text& label = *labelObject.addComponent<Text>();
  label.setText("Не удалось загрузить Мой очень длинный грузовик: файл повреждён, это не сохранение.");
  label.setStyle({.fontSize = 40, .alignment = TextAnchor::MiddleCenter, .minFontSize = 12});

  const auto glyphs = glyphQuads(ui.buildDrawList(), *ui.glyphAtlas());
  ASSERT_FALSE(glyphs.empty());
  // Shows that the text really shrank. Otherwise the box check below could pass without testing
  // the smaller size.
  EXPECT_LT(label.layout().fontSize, 40);
  const Rect box = labelObject.getComponent<RectTransform>()->screenBounds();
  for (const auto& quad : glyphs)
    for (const UiVertex& v : quad) EXPECT_TRUE(box.contains(v.position)) << v.position.x << ", " << v.position.y;
}

TEST_F(UiFixture, TextTooBigForTheAtlasDropsGlyphsWithOneWarningAndNoStaleOnes) {
  ASSERT_TRUE(Font::defaultFont());
  for (int i = 0; i < 60; ++i) {
    Text& label = *createWidget("huge", &canvas.transform(), {.sizeDelta = {300, 300}}).addComponent<Text>();
    label.setText("Ж");
    // Sizes run from 130 to 248 in steps of 2, so no two labels can share an atlas entry.
    label.setFontSize(130.0f + static_cast<float>(i * 2));  // every size is a glyph of its own
  }
  LogCapture log;
  // Built twice: the single warning has to cover both passes, and the list examined is the second
  // one, when the atlas has already overflowed once.
  ui.buildDrawList();
  const UiDrawList& list = ui.buildDrawList();
  EXPECT_EQ(log.count(LogLevel::Warning), 1u);
  const auto glyphs = glyphQuads(list, *ui.glyphAtlas());
  EXPECT_GT(glyphs.size(), 0u);
  EXPECT_LT(glyphs.size(), 60u);
  // A glyph kept with coordinates from an earlier atlas layout could point at blank pixels, which
  // this would catch.
  for (const auto& quad : glyphs) EXPECT_TRUE(hasCoverage(*ui.glyphAtlas(), quad));
}

TEST_F(UiFixture, SpritesGetTheirOwnCommandsAndMasksClip) {
  // Four by four pixels of four bytes each, all opaque white.
  std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
  const std::shared_ptr<const Sprite> icon = Sprite::create("icon", 4, 4, pixels);
  GameObject& viewport = panel("viewport", {0, 0, 100, 100});
  viewport.addComponent<RectMask>();
  panel("slot", {10, 10, 50, 50}, &viewport).getComponent<Image>()->setSprite(icon);
  panel("badge", {20, 20, 10, 10}, &viewport);
  panel("after", {500, 500, 10, 10});

  const UiDrawList& list = ui.buildDrawList();
  // A command ends when the texture or the clip changes. The icon changes the texture, the badge
  // changes it back, and "after" uses the same texture as the badge but lies outside the mask, so
  // its clip differs.
  ASSERT_EQ(list.commands.size(), 4u);
  EXPECT_EQ(list.commands[0].texture, ui.glyphAtlas());
  EXPECT_EQ(list.commands[1].texture, icon);
  EXPECT_EQ(list.commands[2].texture, ui.glyphAtlas());
  expectNear(list.commands[1].clip, {0, 0, 100, 100});
  expectNear(list.commands[2].clip, {0, 0, 100, 100});
  expectNear(list.commands[3].clip, {0, 0, 1920, 1080});
  // The sprite is stretched over the whole rectangle, top row at the top.
  EXPECT_EQ(list.vertices[4].uv, (Vec2{0, 1}));
  // Vertices 0 to 3 are the viewport, so the icon starts at 4. Its second vertex is the top left
  // corner, at y = 10 + 50 in screen space but 0 in the texture, whose rows run downwards.
  EXPECT_EQ(list.vertices[5].uv, (Vec2{0, 0}));
  EXPECT_EQ(list.vertices[5].position, (Vec2{10, 60}));
}

TEST_F(UiFixture, ARotatedWidgetDrawsRotated) {
  GameObject& needle = createWidget("needle", &canvas.transform(), {.sizeDelta = {100, 10}});
  needle.addComponent<Image>();
  needle.transform().setLocalEulerAngles({0, 0, 90});
  const UiDrawList& list = ui.buildDrawList();
  Vec2 lo = list.vertices[0].position, hi = lo;
  for (const UiVertex& v : list.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  // The 100 by 10 bar is centred at 960, 540. After a quarter turn it is 10 wide and 100 high, so
  // it starts at 960 - 5 and 540 - 50.
  expectNear(Rect::fromMinMax(lo, hi), {955, 490, 10, 100});
}

// Adds up half the absolute cross product of each triangle, so winding does not matter.
// Overlapping triangles count twice, which makes an overlap show up as too much area.
float fanArea(const UiDrawList& list) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const Vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
               c = list.vertices[list.indices[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

struct RadialCase {
  float amount;
  FillOrigin origin;
  bool clockwise;
};

struct RadialFill : UiFixture, ::testing::WithParamInterface<RadialCase> {};

// At multiples of an eighth of a turn the swept share of the rectangle equals the amount.
TEST_P(RadialFill, CoversTheFilledShareOfTheRectangle) {
  Image& dial = *panel("angleIndicator", {100, 100, 200, 100}).getComponent<Image>();
  dial.setFillMethod(FillMethod::Radial360);
  dial.setFillOrigin(GetParam().origin);
  dial.setFillClockwise(GetParam().clockwise);
  dial.setFillAmount(GetParam().amount);
  // For 0.125 the expected area is 2500: the triangle from the centre along half of the long edge
  // to a corner, 100 * 50 / 2.
  EXPECT_NEAR(fanArea(ui.buildDrawList()), GetParam().amount * 200 * 100, 1.0f);
}

// Includes both ends, where nothing and the whole rectangle must be drawn, and mixes origins with
// directions so that neither changes the area.
INSTANTIATE_TEST_SUITE_P(
    Amounts, RadialFill,
    ::testing::Values(RadialCase{0, FillOrigin::Bottom, true}, RadialCase{0.125f, FillOrigin::Top, true},
                      RadialCase{0.25f, FillOrigin::Bottom, true}, RadialCase{0.375f, FillOrigin::Left, false},
                      RadialCase{0.5f, FillOrigin::Right, true}, RadialCase{0.625f, FillOrigin::Top, false},
                      RadialCase{1, FillOrigin::Bottom, true}));

TEST_F(UiFixture, ARadialFillSweepsByAngleFromItsOrigin) {
  Image& dial = *panel("dial", {0, 0, 100, 100}).getComponent<Image>();
  dial.setFillMethod(FillMethod::Radial360);
  dial.setFillAmount(0.25f);  // from the bottom, clockwise: the lower left quarter
  for (const UiVertex& v : ui.buildDrawList().vertices) {
    EXPECT_LE(v.position.x, 50.001f);
    EXPECT_LE(v.position.y, 50.001f);
  }
  dial.setFillOrigin(FillOrigin::Right);
  dial.setFillClockwise(false);
  dial.setFillAmount(1.0f / 12);  // 30 degrees up from the right edge
  const UiDrawList& list = ui.buildDrawList();
  // The last vertex is where the sweep ends on the right edge: 50 + 50 * tan(30 degrees) is about
  // 78.9.
  expectNear(list.vertices.back().position, {100, 50 + 50 * std::tan(30 * kDeg2Rad)});
}

TEST(Sprites, BadImagesAreRefusedWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(Sprite::create("empty", 0, 4, {}));
  // A 2 by 2 image needs 16 bytes, so 15 is one short. The accepted image below has exactly 16.
  EXPECT_FALSE(Sprite::create("short", 2, 2, std::vector<std::uint8_t>(15)));
  EXPECT_FALSE(Sprite::create("huge", Sprite::kMaxSide + 1, 1, {}));
  EXPECT_EQ(log.count(LogLevel::Error), 3u);
  const auto ok = Sprite::create("ok", 2, 2, std::vector<std::uint8_t>(16));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->size(), (Vec2{2, 2}));
}

}  // namespace
}  // namespace gw::test
