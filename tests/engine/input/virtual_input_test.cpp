// Combining feeds, feed lifetimes, unknown names, and the facade without an InputSystem.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/log.h"
#include "tests/engine/input/input_test_world.h"

namespace gw::test {
namespace {

// One row of the combination table: each entry of feedValues goes to a feed of its own, and
// expected is what the axis must read one step later. An empty list opens no feed at all.
struct AxisCase {
  std::vector<float> feedValues;
  float expected;
};

class AxisCombination : public ::testing::TestWithParam<AxisCase> {};

// Magnitude picks the winner and its sign is kept: 0.3 and -0.8 read -0.8, where a plain maximum
// would give 0.3 and a sum -0.5.
TEST_P(AxisCombination, TakesTheValueOfLargestMagnitude) {
  InputTestWorld w;
  // The feeds have to stay alive until the read, because a destroyed feed takes its axis values
  // with it.
  std::vector<std::unique_ptr<VirtualInputFeed>> feeds;
  for (float v : GetParam().feedValues) {
    feeds.push_back(VirtualInput::openFeed());
    feeds.back()->setAxis("MoveH", v);
  }
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("MoveH"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AxisCombination,
                         ::testing::Values(AxisCase{{}, 0.0f}, AxisCase{{0.5f}, 0.5f}, AxisCase{{0.3f, -0.8f}, -0.8f},
                                           AxisCase{{-0.2f, 0.9f, 0.0f}, 0.9f}, AxisCase{{0.0f, 0.0f}, 0.0f}));

TEST(VirtualInput, UnknownNamesReadIdle) {
  InputTestWorld w;
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("NoSuchAxis"), 0.0f);
  EXPECT_FALSE(VirtualInput::button("NoSuchButton"));
  EXPECT_FALSE(VirtualInput::buttonDown("NoSuchButton"));
  EXPECT_FALSE(VirtualInput::buttonUp("NoSuchButton"));
}

TEST(VirtualInput, AxisValuesApplyFromTheNextFrameAndHold) {
  InputTestWorld w;
  auto stick = VirtualInput::openFeed();
  w.t.step();
  stick->setAxis("MoveV", 1);
  EXPECT_EQ(VirtualInput::axis("MoveV"), 0.0f) << "a value set between frames waits for the next frame";
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("MoveV"), 1.0f);
  // Three more frames with no new setAxis: the value is held by the feed, not used up by the frame
  // that first showed it.
  w.t.step(3);
  EXPECT_EQ(VirtualInput::axis("MoveV"), 1.0f);
}

// Two sources of one button: it stays held while either holds it, and its edges are the edges
// of "anyone holds it".
TEST(VirtualInput, ButtonIsHeldWhileAnyFeedHoldsIt) {
  InputTestWorld w;
  auto screenButton = VirtualInput::openFeed();
  auto key = VirtualInput::openFeed();

  screenButton->press("Jump");
  w.t.step();
  EXPECT_TRUE(VirtualInput::buttonDown("Jump"));

  // Pressed and released before the same step, so key holds nothing when the frame begins. Only
  // the hold of screenButton keeps Jump down.
  key->press("Jump");
  key->release("Jump");
  w.t.step();
  EXPECT_TRUE(VirtualInput::button("Jump"));
  EXPECT_FALSE(VirtualInput::buttonDown("Jump")) << "already held by the other feed";
  EXPECT_FALSE(VirtualInput::buttonUp("Jump"));

  // The hold passes from one feed to the other between two steps. Since someone holds Jump in both
  // frames, no up edge may appear.
  key->press("Jump");
  screenButton->release("Jump");
  w.t.step();
  EXPECT_TRUE(VirtualInput::button("Jump"));
  EXPECT_FALSE(VirtualInput::buttonUp("Jump"));

  key->release("Jump");
  w.t.step();
  EXPECT_FALSE(VirtualInput::button("Jump"));
  EXPECT_TRUE(VirtualInput::buttonUp("Jump"));
}

// A release gives up only the calling feed's own hold. If it cleared a shared flag, stranger would
// take Grab away from holder.
TEST(VirtualInput, ReleasingAButtonAFeedDoesNotHoldChangesNothing) {
  InputTestWorld w;
  auto holder = VirtualInput::openFeed();
  auto stranger = VirtualInput::openFeed();
  holder->press("Grab");
  w.t.step();
  stranger->release("Grab");
  w.t.step();
  EXPECT_TRUE(VirtualInput::button("Grab"));
  EXPECT_FALSE(VirtualInput::buttonUp("Grab"));
}

// A control that goes away (its widget destroyed) must not leave its button stuck or its axis set.
TEST(VirtualInput, DestroyingAFeedReleasesWhatItHeld) {
  InputTestWorld w;
  auto control = VirtualInput::openFeed();
  control->press("Use");
  control->setAxis("CamX", 0.7f);
  w.t.step();
  // Without this the checks after the reset could pass for a button that was never held.
  ASSERT_TRUE(VirtualInput::button("Use"));

  // Destruction counts as a release, so the next frame reports the up edge as well as the idle
  // state.
  control.reset();
  w.t.step();
  EXPECT_FALSE(VirtualInput::button("Use"));
  EXPECT_TRUE(VirtualInput::buttonUp("Use"));
  EXPECT_EQ(VirtualInput::axis("CamX"), 0.0f);
}

TEST(VirtualInput, NonFiniteAxisValueReadsZeroWithAWarning) {
  InputTestWorld w;
  // The capture starts before the NaN is set, so it does not matter whether setAxis or the step
  // logs the warning.
  LogCapture log;
  auto control = VirtualInput::openFeed();
  control->setAxis("MoveH", std::numeric_limits<float>::quiet_NaN());
  w.t.step();
  EXPECT_EQ(VirtualInput::axis("MoveH"), 0.0f);
  EXPECT_TRUE(log.contains("MoveH"));
}

TEST(VirtualInput, FeedThatOutlivesTheWorldGoesInert) {
  // Declared outside the inner block so that it is destroyed after the world.
  std::unique_ptr<VirtualInputFeed> survivor;
  {
    InputTestWorld w;
    survivor = VirtualInput::openFeed();
    survivor->press("Use");
    w.t.step();
  }
  // A fresh press, a release of a button held when the world ended and an axis write must all do
  // nothing. There is no value to compare: the test passes by running through.
  survivor->press("Other");
  survivor->release("Use");
  survivor->setAxis("MoveH", 1);
  survivor.reset();  // no use of the gone state: the sanitizers watch this
}

TEST(VirtualInput, WithoutAnInputSystemEverythingReadsIdle) {
  // A plain TestWorld has no input system, yet openFeed still has to return a feed that can be
  // called.
  TestWorld t;
  auto feed = VirtualInput::openFeed();
  feed->press("Use");
  feed->setAxis("MoveH", 1);
  t.step();
  EXPECT_FALSE(VirtualInput::button("Use"));
  EXPECT_EQ(VirtualInput::axis("MoveH"), 0.0f);
  EXPECT_FALSE(Input::key(KeyCode::Space));
  EXPECT_TRUE(Input::pointerEvents().empty());
}

}  // namespace
}  // namespace gw::test
