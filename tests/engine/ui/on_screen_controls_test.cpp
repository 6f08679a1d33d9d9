#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/virtual_input.h"
#include "engine/scene/time.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/on_screen_touch_pad.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

// What a control reports while the UI routes one frame's pointers reaches the virtual input in
// that same frame: a touch and its effect never lie a frame apart.

TEST_F(UiFixture, AnOnScreenButtonHoldsItsNameWhileAnyFingerIsOnIt) {
  panel("jump", {0, 0, 100, 100}).addComponent<OnScreenButton>("Jump");
  press({10, 10}, 0);
  EXPECT_TRUE(VirtualInput::buttonDown("Jump"));
  press({90, 90}, 1);
  release({10, 10}, 0);
  EXPECT_TRUE(VirtualInput::button("Jump"));
  EXPECT_FALSE(VirtualInput::buttonDown("Jump"));
  release({90, 90}, 1);
  EXPECT_TRUE(VirtualInput::buttonUp("Jump"));
}

// Read by a component's update, as game code reads it: the tap of one frame is seen in it.
TEST_F(UiFixture, AnOnScreenTapIsSeenInTheFrameOfTheTouch) {
  struct UseReader : Component {
    std::vector<std::int64_t> pressedIn;
    void update() override {
      if (VirtualInput::buttonDown("Use")) pressedIn.push_back(Time::frameCount());
    }
  };
  panel("use", {0, 0, 100, 100}).addComponent<OnScreenButton>("Use");
  auto* reader = t.spawn("reader").addComponent<UseReader>();
  t.step();
  const std::int64_t tapFrame = Time::frameCount() + 1;
  click({10, 10}, 0);  // down in one frame, up in the next
  EXPECT_EQ(reader->pressedIn, std::vector<std::int64_t>{tapFrame});
}

TEST_F(UiFixture, HidingAHeldOnScreenButtonLetsGo) {
  GameObject& use = panel("use", {0, 0, 100, 100});
  use.addComponent<OnScreenButton>("Use");
  press({10, 10}, 0);
  t.step();
  ASSERT_TRUE(VirtualInput::button("Use"));
  use.setActive(false);
  t.step();
  EXPECT_TRUE(VirtualInput::buttonUp("Use"));
  use.setActive(true);
  release({10, 10}, 0);  // the finger that was on it lifts later: nothing to release
  t.step();
  EXPECT_FALSE(VirtualInput::button("Use"));
  EXPECT_FALSE(VirtualInput::buttonUp("Use"));
}

struct StickFixture : UiFixture {
  GameObject& base = panel("stick", {100, 100, 200, 200});
  OnScreenStick& stick = *base.addComponent<OnScreenStick>();
  RectTransform& knob = *createWidget("knob", &base.transform(), {.sizeDelta = {60, 60}}).getComponent<RectTransform>();
  void SetUp() override { stick.setKnob(&knob); }
  Vec2 axes() { return {VirtualInput::axis("MoveH"), VirtualInput::axis("MoveV")}; }
};

TEST_F(StickFixture, TheKnobFollowsTheFingerWithinTheRange) {
  press({200, 200}, 3);
  move({225, 200}, 3);  // half the range to the right
  t.step();
  expectNear(axes(), {0.5f, 0});
  expectNear(knob.screenBounds().center(), {225, 200});

  move({300, 300}, 3);  // far up and right: clamped to the rim
  t.step();
  expectNear(axes(), {std::sqrt(0.5f), std::sqrt(0.5f)});
  EXPECT_NEAR(distance(knob.screenBounds().center(), {200, 200}), 50, 1e-3f);

  release({300, 300}, 3);
  t.step();
  expectNear(axes(), {0, 0});
  expectNear(knob.screenBounds().center(), {200, 200});
}

TEST_F(StickFixture, ASecondFingerDoesNotTakeTheStickOver) {
  press({200, 200}, 0);
  move({200, 180}, 0);
  press({150, 150}, 1);
  move({290, 150}, 1);
  t.step();
  expectNear(axes(), {0, -0.4f});
}

TEST_F(StickFixture, AStickOnAScaledCanvasMeasuresInCanvasUnits) {
  ui.setScreenSize({960, 540});  // half the reference: the stick now spans 50..150
  press({100, 100}, 0);
  move({110, 100}, 0);  // 10 pixels are 20 canvas units
  t.step();
  expectNear(axes(), {0.4f, 0});
}

TEST_F(UiFixture, ATouchPadReportsEachFramesTravel) {
  panel("look", {960, 0, 960, 1080}).addComponent<OnScreenTouchPad>();
  press({1000, 500}, 0);
  move({1030, 490}, 0);
  EXPECT_FLOAT_EQ(VirtualInput::axis("CamX"), 3);
  EXPECT_FLOAT_EQ(VirtualInput::axis("CamY"), -1);
  t.step();  // the finger rests
  EXPECT_FLOAT_EQ(VirtualInput::axis("CamX"), 0);
  EXPECT_FLOAT_EQ(VirtualInput::axis("CamY"), 0);
}

}  // namespace
}  // namespace gw::test
