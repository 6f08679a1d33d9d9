/*
 * Checks how anchors, pivot, anchored position and size delta become a screen rectangle, and that
 * they stay in step when something moves. A table covers placement at creation; the fixture tests
 * then move, resize, reparent, rotate or scale a widget and read the result back. One canvas unit
 * is one pixel and y grows upward, so expected values are plain pixel sums. Results are read
 * straight after each change, with no frame stepped between.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

// The layout braces hold the lower anchor, upper anchor, pivot, anchored position and size delta.
// Size is the anchor span times the parent's size, plus the delta: StretchedWithInsets is 1 * 400
// - 20 = 380 wide. MiddleHalfStandingOnItsPivot spans .25 to .75, so it is 200 wide; its pivot
// lands at (960, 450), and its left edge at 960 - 100 = 860.
struct LayoutCase {
  const char* name;
  RectLayout layout;
  Rect expected;  // screen rectangle inside a 400x200 parent centred on the 1920x1080 screen
};

// The parent spans x 760..1160 and y 440..640; its centre is (960, 540).
const LayoutCase kLayouts[] = {
    {"CentredFromTheParentsCentre", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {910, 515, 100, 50}},
    {"CentredMovedIntoTheBottomLeftCorner",
     {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {-150, -75}, {100, 50}},
     {760, 440, 100, 50}},
    {"PivotAtBottomLeft", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}}, {960, 540, 100, 50}},
    {"PivotAtTopRightMoved", {{.5f, .5f}, {.5f, .5f}, {1, 1}, {10, -20}, {100, 50}}, {870, 470, 100, 50}},
    {"AnchoredToBottomLeftCorner", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}}, {765, 445, 100, 50}},
    {"AnchoredToTopRightCorner", {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}}, {1055, 585, 100, 50}},
    {"StretchedOverTheParent", RectLayout::stretch(), {760, 440, 400, 200}},
    {"StretchedWithInsets", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}}, {770, 460, 380, 160}},
    {"StretchedWithInsetsFromBottomLeftPivot", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {-20, -40}}, {760, 440, 380, 160}},
    {"StretchedAcrossAtMidHeight", {{0, .5f}, {1, .5f}, {.5f, .5f}, {0, 50}, {0, 30}}, {760, 575, 400, 30}},
    {"MiddleHalfStandingOnItsPivot", {{.25f, 0}, {.75f, 1}, {.5f, 0}, {0, 10}, {0, 0}}, {860, 450, 200, 200}},
};

struct RectLayoutTable : UiFixture, ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTable, PlacesTheRectangleOnScreen) {
  GameObject& parent = createWidget("parent", &canvas.transform(), {.sizeDelta = {400, 200}});
  GameObject& child = createWidget("child", &parent.transform(), GetParam().layout);
  RectTransform& rect = *child.getComponent<RectTransform>();

  expectNear(rect.screenBounds(), GetParam().expected);
  // The Transform holds the pivot's screen position, and the anchored position reads back.
  const Rect r = GetParam().expected;
  const Vec2 pivot = GetParam().layout.pivot;
  const Vec3 world = child.transform().position();
  // For PivotAtTopRightMoved this is (870 + 100, 470 + 50) = (970, 520), the parent's centre moved
  // by (10, -20).
  expectNear(Vec2{world.x, world.y}, Vec2{r.x + pivot.x * r.width, r.y + pivot.y * r.height});
  expectNear(rect.anchoredPosition(), GetParam().layout.anchoredPosition);
}

// The case name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(AnchorsPivotsSizes, RectLayoutTable, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

struct RectTransformFixture : UiFixture {
  GameObject& parent = createWidget("parent", &canvas.transform(), {.sizeDelta = {400, 200}});
  RectTransform& parentRect = *parent.getComponent<RectTransform>();
};

// The position set is the pivot's, here the widget's centre, so the 50x50 bounds start 25 lower on
// both axes.
TEST_F(RectTransformFixture, MovingTheTransformMovesTheAnchoredPosition) {
  GameObject& child = createWidget("child", &parent.transform(), {.sizeDelta = {50, 50}});
  child.transform().setPosition({100, 200, 0});  // a drag puts the widget under the finger
  expectNear(child.getComponent<RectTransform>()->anchoredPosition(), Vec2{100 - 960, 200 - 540});
  expectNear(child.getComponent<RectTransform>()->screenBounds(), {75, 175, 50, 50});
}

TEST_F(RectTransformFixture, ResizingTheParentKeepsChildrenOnTheirAnchors) {
  GameObject& corner = createWidget("corner", &parent.transform(), {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}});
  GameObject& moved = createWidget("moved", &parent.transform(), {.sizeDelta = {10, 10}});
  moved.transform().setPosition({1000, 600, 0});  // 40, 60 from the parent's centre

  parentRect.setSizeDelta({600, 300});  // now x 660..1260, y 390..690

  // The parent's top right corner is now (1260, 690); inset by 5 and less the size of 100x50, that
  // gives (1155, 635).
  expectNear(corner.getComponent<RectTransform>()->screenBounds(), {1155, 635, 100, 50});
  expectNear(moved.getComponent<RectTransform>()->anchoredPosition(), Vec2{40, 60});
  expectNear(moved.getComponent<RectTransform>()->screenBounds(), {995, 595, 10, 10});
}

TEST_F(RectTransformFixture, ReparentingKeepsTheScreenPlaceAndStretchFollowsTheNewParent) {
  GameObject& other = createWidget("other", &canvas.transform(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
  GameObject& child = createWidget("child", &parent.transform(), {.sizeDelta = {20, 20}});
  GameObject& filler = createWidget("filler", &child.transform(), RectLayout::stretch());

  child.transform().setParent(&other.transform());
  RectTransform& childRect = *child.getComponent<RectTransform>();
  expectNear(childRect.screenBounds(), {950, 530, 20, 20});
  // The child's centre stays at (960, 540). The new parent covers x 100..300 and y 100..200, so
  // from its centre (200, 150) the child is at (760, 390).
  expectNear(childRect.anchoredPosition(), Vec2{860 - 100, 440 - 50});  // from the new parent's centre

  childRect.setSizeDelta({40, 40});
  // The child grows about its centred pivot, from 960 - 20 = 940, and the filler takes the new
  // size without being touched itself.
  expectNear(filler.getComponent<RectTransform>()->screenBounds(), {940, 520, 40, 40});
}

// The bar covers x 860..1060 and y 530..550, so the first point is inside and the second is 70
// above its top. Upright it covers x 950..970 and y 440..640, which swaps the answers.
TEST_F(RectTransformFixture, HitTestFollowsRotationAndIgnoresCollapsedWidgets) {
  GameObject& bar = createWidget("bar", &canvas.transform(), {.sizeDelta = {200, 20}});
  RectTransform& rect = *bar.getComponent<RectTransform>();
  EXPECT_TRUE(rect.containsScreenPoint({1050, 540}));
  EXPECT_FALSE(rect.containsScreenPoint({960, 620}));

  bar.transform().setLocalEulerAngles({0, 0, 90});  // now standing upright
  EXPECT_FALSE(rect.containsScreenPoint({1050, 540}));
  EXPECT_TRUE(rect.containsScreenPoint({960, 620}));

  bar.transform().setLocalScale({0, 0, 1});
  // Even the pivot itself must miss, or a widget scaled to nothing would still take presses.
  EXPECT_FALSE(rect.containsScreenPoint({960, 540}));
}

}  // namespace
}  // namespace gw::test
