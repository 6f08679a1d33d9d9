/*
 * Checks how a canvas turns screen pixels into canvas units, and how several canvases share
 * drawing and pointer hits. Most tests change the screen size or a canvas setting through
 * UiSystem, then read back screen bounds, raycast results or the draw list. The scale tests run
 * one body over a table of screens. The setup tests build their own TestWorld, because the order
 * of creating canvases and installing the system matters there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

// The mode comes last with a default, so rows for the width-or-height mode can leave it out.
struct ScaleCase {
  Vec2 screen;
  float match;
  float expected;
  ScreenMatch mode = ScreenMatch::WidthOrHeight;
};

class CanvasScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTable, ScalesToTheReferenceResolution) {
  TestWorld t;
  UiSystem& ui = UiSystem::install(t.world());
  Canvas& canvas = createCanvas();
  canvas.setMatchWidthOrHeight(GetParam().match);
  canvas.setScreenMatch(GetParam().mode);
  ui.setScreenSize(GetParam().screen);
  EXPECT_NEAR(canvas.scaleFactor(), GetParam().expected, 1e-4f);
  // The canvas covers the screen exactly, whatever the scale.
  expectNear(canvas.rectTransform().screenBounds(), {0, 0, GetParam().screen.x, GetParam().screen.y}, 1e-2f);
  if (GetParam().mode == ScreenMatch::Expand) {
    // Size in canvas units, not pixels. For 2400 by 1080 the scale is 1, so the canvas is 2400
    // units wide and exactly 1080 high: wider than the reference, touching it in height.
    const Vec2 units = canvas.rectTransform().size();
    EXPECT_GE(units.x, Canvas::kDefaultReferenceResolution.x - 1e-2f) << "the reference fits whole";
    EXPECT_GE(units.y, Canvas::kDefaultReferenceResolution.y - 1e-2f);
    EXPECT_TRUE(std::abs(units.x - Canvas::kDefaultReferenceResolution.x) < 1e-2f ||
                std::abs(units.y - Canvas::kDefaultReferenceResolution.y) < 1e-2f)
        << "and touches the screen's edges on one side";
  }
}

// A match of 0 follows the width, 1 the height, and 0.5 takes the geometric mean: 3840 by 1080 has
// ratios 2 and 1, giving the square root of 2. Expand takes the smaller ratio and ignores the
// match: 1024 by 768 gives 0.533 although its match of 1 would pick 0.711.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTable,
                         ::testing::Values(ScaleCase{{1920, 1080}, 0, 1}, ScaleCase{{960, 540}, 0.5f, 0.5f},
                                           ScaleCase{{3840, 1080}, 0, 2}, ScaleCase{{3840, 1080}, 1, 1},
                                           ScaleCase{{3840, 1080}, 0.5f, std::sqrt(2.0f)},
                                           ScaleCase{{1080, 1920}, 0, 0.5625f},
                                           // Expand: the side that is short for 16:9 sets the scale.
                                           ScaleCase{{2400, 1080}, 0, 1, ScreenMatch::Expand},
                                           ScaleCase{{1024, 768}, 1, 1024.0f / 1920, ScreenMatch::Expand},
                                           ScaleCase{{1080, 2400}, 1, 0.5625f, ScreenMatch::Expand},
                                           ScaleCase{{3840, 2160}, 0, 2, ScreenMatch::Expand}));

TEST_F(UiFixture, ResizingTheScreenKeepsCornerWidgetsInTheirCorners) {
  GameObject& corner = createWidget("corner", &canvas.transform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
  ui.setScreenSize({1280, 720});  // two thirds of the reference
  // The scale is 1280 / 1920, so the 100 unit side becomes about 66.7 pixels and the widget starts
  // near 1213.3, 653.3.
  const float side = 100 * 1280.0f / 1920.0f;
  expectNear(corner.getComponent<RectTransform>()->screenBounds(), {1280 - side, 720 - side, side, side}, 1e-2f);
  // World positions stay screen pixels: the pivot sits on the corner.
  const Vec3 pivot = corner.transform().position();
  expectNear(Vec2{pivot.x, pivot.y}, Vec2{1280, 720}, 1e-2f);
}

TEST_F(UiFixture, HigherSortingOrderDrawsAndTakesPointersAbove) {
  Canvas& overlay = createCanvas("overlay");
  overlay.setSortingOrder(5);
  // Both panels cover the same rectangle, so only the sorting order can decide which one is hit.
  GameObject& below = panel("below", {0, 0, 200, 200});
  GameObject& above = panel("above", {0, 0, 200, 200}, &overlay.gameObject());
  above.getComponent<Image>()->setColor(Color::red());
  EXPECT_EQ(ui.raycast({50, 50}), &above);

  overlay.setSortingOrder(-1);
  EXPECT_EQ(ui.raycast({50, 50}), &below);
  const UiDrawList& list = ui.buildDrawList();
  // Two plain panels of four vertices each. The list runs from back to front, so the first vertex
  // belongs to the lowest panel.
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].color, toColor32(Color::red()));  // the overlay now goes first, under
}

TEST_F(UiFixture, ACanvasThatIsDisabledNeitherDrawsNorTakesPointers) {
  panel("panel", {0, 0, 200, 200});
  // The panel itself stays active; switching off its canvas alone must be enough.
  canvas.setEnabled(false);
  EXPECT_EQ(ui.raycast({50, 50}), nullptr);
  EXPECT_TRUE(ui.buildDrawList().vertices.empty());
}

TEST(CanvasSetup, CanvasesEnabledBeforeTheSystemJoinIt) {
  TestWorld t;
  Canvas& canvas = createCanvas();
  GameObject& button = createWidget("button", &canvas.transform());
  button.addComponent<Image>();
  // Installed last on purpose: the system has to pick up a canvas that was enabled before it
  // existed.
  UiSystem& ui = UiSystem::install(t.world());
  EXPECT_EQ(ui.raycast({960, 540}), &button);
}

TEST(CanvasSetup, BadSizesAreRefusedWithALogLine) {
  TestWorld t;
  UiSystem& ui = UiSystem::install(t.world());
  Canvas& canvas = createCanvas();
  LogCapture log;
  // One bad side is enough to refuse the whole size. The valid 1080 and 100 are not taken over
  // either, and the earlier sizes stay.
  canvas.setReferenceResolution({0, 1080});
  ui.setScreenSize({-5, 100});
  EXPECT_EQ(canvas.referenceResolution(), Canvas::kDefaultReferenceResolution);
  EXPECT_EQ(ui.screenSize(), (Vec2{1920, 1080}));
  EXPECT_EQ(log.entries().size(), 2u);
}

}  // namespace
}  // namespace gw::test
