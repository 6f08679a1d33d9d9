// Mouse look: a captured cursor turns the view with no button held; Escape and windows that need
// the pointer free it; while it is free a press in the view does nothing in the world, and takes
// the cursor back when no window needs it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/key_repeat.h"
#include "engine/input/needs_pointer.h"
#include "engine/input/virtual_input.h"
#include "tests/engine/input/input_test_world.h"

namespace gw::test {
namespace {

// Each test puts mouse and key events into the raw input, steps a frame, and then reads whether
// the cursor is captured and what the bound axis and button give. The fixture turns mouse look on
// and steps once, so its tests start with a captured cursor. Pointer requests and NeedsPointer
// components free it for as long as one is in force. The listener's calls are kept in a list to
// check that changes, and not every frame, are reported. The tests without the fixture cover mouse
// look left off, a request that outlives its input, and the timing of key repeat.
struct MouseLook : ::testing::Test {
  InputTestWorld w{parseBindings("axis CamY mouse X\nbutton Use mouse Left\n").table};
  RawInputState& raw = w.input->raw();
  PointerCapture& capture = w.input->pointerCapture();
  std::vector<bool> told;

  void SetUp() override {
    // Set before mouse look is turned on, so that the first capture is reported as well.
    capture.setListener([this](bool captured) { told.push_back(captured); });
    capture.setMouseLook(true);
    w.t.step();
  }
  float turnBy(float pixels) {
    // Moves from the present position, so the frame's motion is exactly the given number of
    // pixels; 20 of them read as 2 on the axis.
    raw.moveMouseTo(raw.mousePosition() + Vec2{pixels, 0});
    w.t.step();
    return VirtualInput::axis("CamY");
  }
  void tapKey(KeyCode key) {
    // Press and release both come before the step, so a single frame sees the whole tap.
    raw.pressKey(key);
    raw.releaseKey(key);
    w.t.step();
  }
  void clickInView() {
    raw.pressMouseButton(MouseButton::Left);
    raw.releaseMouseButton(MouseButton::Left);
    w.t.step();
  }
};

TEST_F(MouseLook, EscapeFreesTheCursorAndAPressInTheViewTakesItBack) {
  EXPECT_TRUE(capture.captured());
  EXPECT_FLOAT_EQ(turnBy(20), 2);

  tapKey(KeyCode::Escape);
  EXPECT_FALSE(capture.captured());
  EXPECT_EQ(turnBy(20), 0);

  clickInView();
  EXPECT_TRUE(capture.captured());
  EXPECT_FALSE(VirtualInput::buttonDown("Use")) << "the press that takes the cursor back is no Use";
  clickInView();
  EXPECT_TRUE(VirtualInput::buttonDown("Use"));
  // One report for each change: captured at the start, freed by Escape, taken back by the click.
  // The second click changes nothing and adds none.
  EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

TEST_F(MouseLook, RequestsFreeTheCursorWhileAnyIsHeld) {
  PointerRequest catalogue = Input::requestPointer();
  PointerRequest config = Input::requestPointer();
  w.t.step();
  EXPECT_FALSE(capture.captured());
  EXPECT_EQ(turnBy(20), 0);
  clickInView();
  EXPECT_FALSE(capture.captured()) << "a window needs the pointer";
  EXPECT_FALSE(VirtualInput::buttonDown("Use")) << "a click beside a window acts on nothing";

  catalogue.reset();
  w.t.step();
  EXPECT_FALSE(capture.captured());
  // Moving hands the request over without adding or dropping one, so the count stays at 1.
  // Assigning an empty request then gives up the last one.
  PointerRequest moved = std::move(config);
  EXPECT_EQ(capture.requestCount(), 1);
  moved = PointerRequest();
  w.t.step();
  EXPECT_TRUE(capture.captured());
}

TEST_F(MouseLook, AShownWindowWithNeedsPointerFreesTheCursor) {
  GameObject& window = w.t.spawn("Catalogue window");
  window.addComponent<NeedsPointer>();
  w.t.step();
  EXPECT_FALSE(capture.captured());
  window.setActive(false);
  w.t.step();
  EXPECT_TRUE(capture.captured());
  // The window was hidden already and its request given up, so destroying it must not lower the
  // count a second time.
  destroy(&window);
  w.t.step();
  EXPECT_EQ(capture.requestCount(), 0);
}

TEST(MouseLookOff, TheMouseIsAlwaysAFreePointer) {
  InputTestWorld w(parseBindings("axis CamY mouse X\n").table);
  w.t.step();
  EXPECT_FALSE(w.input->pointerCapture().captured());
  w.input->raw().moveMouseTo({30, 0});
  w.t.step();
  EXPECT_FLOAT_EQ(VirtualInput::axis("CamY"), 3);
}

TEST(PointerRequests, OutliveTheirInputSafely) {
  PointerRequest request;
  {
    InputTestWorld w;
    request = Input::requestPointer();
    EXPECT_EQ(w.input->pointerCapture().requestCount(), 1);
  }
  // The world and its input are gone by now, so letting go must not reach into them.
  request.reset();
  EXPECT_FALSE(request.held());
}

// Frames of 0.1 s, a delay of 0.25 s and an interval of 0.1 s: fired at 0, 0.3, 0.4, ...
TEST(KeyRepeatTiming, FiresOnThePressThenAfterTheDelayAtTheRate) {
  KeyRepeat repeat(0.25f, 0.1f);
  ButtonTracker key;
  std::vector<int> fired;
  for (int frame = 0; frame < 6; ++frame) {
    // The key is pressed once and stays down for all six frames; the press becomes visible at
    // advanceFrame.
    if (frame == 0) key.press();
    key.advanceFrame();
    fired.push_back(repeat.step(key, 0.1f));
  }
  key.release();
  key.advanceFrame();
  fired.push_back(repeat.step(key, 0.1f));
  EXPECT_EQ(fired, (std::vector<int>{1, 0, 0, 1, 1, 1, 0}));
  key.press();
  key.advanceFrame();
  // The 2 s step is longer than the delay, but the frame of the press itself still fires just
  // once.
  EXPECT_EQ(repeat.step(key, 2.0f), 1) << "a new press starts over";
  key.advanceFrame();
  // At one repeat per 0.1 s, 60 s would give hundreds of repeats without the limit.
  EXPECT_EQ(repeat.step(key, 60.0f), KeyRepeat::kMaxRepeatsPerFrame) << "a stalled frame repeats a bounded number";
}

}  // namespace
}  // namespace gw::test
