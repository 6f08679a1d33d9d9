/*
 * Checks when a component's coroutines resume and what stops them. Each test starts a routine of
 * Stepper on an object in a test world, advances the world by whole steps and compares the
 * recorded marks. A mark joins a label with the frame count, so the expected lists fix both the
 * order of the resumptions and the frame of each. Starting a routine runs it at once up to its
 * first wait, and the steps do the rest.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/coroutine.h"
#include "engine/scene/time.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

// Records "<label>@<frame>" at every step of its routine.
struct Stepper : Component {
  std::vector<std::string> marks;
  void mark(const std::string& label) { marks.push_back(label + "@" + std::to_string(Time::frameCount())); }

  Coroutine frames() {
    mark("begin");
    co_await nextFrame();
    mark("next");
    co_await nextFrame();
    mark("after");
  }
  Coroutine waitHalfSecond() {
    mark("begin");
    co_await seconds(0.5f);
    mark("done");
  }
  Coroutine endOfFrames() {
    mark("begin");
    co_await endOfFrame();
    mark("end");
    co_await endOfFrame();
    mark("end");
  }
  // Has no end of its own, so it shows whether something outside stops it.
  Coroutine forever() {
    for (;;) {
      mark("tick");
      co_await nextFrame();
    }
  }
};

struct CoroutineFixture : ::testing::Test {
  // Must stay ahead of stepper, whose initialiser spawns into this world. Each step advances game
  // time by 0.1.
  TestWorld t{0.1f};
  Stepper* stepper = t.spawn("stepper").addComponent<Stepper>();
};

TEST_F(CoroutineFixture, NextFrameResumesOncePerFrame) {
  t.step();  // frame 1
  stepper->startCoroutine(stepper->frames());
  t.step(3);
  EXPECT_THAT(stepper->marks, ElementsAre("begin@1", "next@2", "after@3"));
}

TEST_F(CoroutineFixture, SecondsWaitForGameTime) {
  t.step();
  // The wait starts at time 0.1 and is due at 0.6. Four steps reach 0.5, frame 5, where it must
  // still be waiting.
  stepper->startCoroutine(stepper->waitHalfSecond());  // at time 0.1
  t.step(4);
  EXPECT_THAT(stepper->marks, ElementsAre("begin@1"));
  t.step();  // time 0.6
  EXPECT_THAT(stepper->marks, ElementsAre("begin@1", "done@6"));
}

TEST_F(CoroutineFixture, EndOfFrameResumesInTheSameFrameThenTheNext) {
  t.step();
  // Frame 1 is already over, so the first wait ends with frame 2. The second begins at that point
  // and must last until the end of frame 3 instead of finishing at once.
  stepper->startCoroutine(stepper->endOfFrames());
  t.step(2);
  EXPECT_THAT(stepper->marks, ElementsAre("begin@1", "end@2", "end@3"));
}

TEST_F(CoroutineFixture, StopsWithItsObjectDestroyedOrDeactivated) {
  stepper->startCoroutine(stepper->forever());
  t.step(2);
  stepper->gameObject().setActive(false);
  t.step(2);
  stepper->gameObject().setActive(true);
  t.step(2);
  // The first tick comes from the start itself, at frame 0. Deactivating ends the routine for
  // good: the two steps after reactivation add nothing.
  EXPECT_THAT(stepper->marks, ElementsAre("tick@0", "tick@1", "tick@2"));

  stepper->startCoroutine(stepper->forever());
  // From here on stepper may dangle, so its marks are not read again.
  destroy(&stepper->gameObject());
  t.step(3);  // the routine dies with the object, without touching it
}

TEST_F(CoroutineFixture, DisablingTheComponentDoesNotStopIt) {
  stepper->startCoroutine(stepper->forever());
  stepper->setEnabled(false);
  t.step(2);
  // One mark from the start and one from each of the two steps.
  EXPECT_EQ(stepper->marks.size(), 3u);
}

}  // namespace
}  // namespace gw::test
