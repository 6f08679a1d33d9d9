/*
 * Pins down when components get their callbacks and how frame time turns into fixed steps. Adding
 * a component to an active object wakes and enables it at once, while start waits for the next
 * frame and comes before the first ticks. Most tests let probes write into a journal, run frames
 * with t.step() and compare the lines; the fixed step tests count calls instead and may feed their
 * own frame lengths to runFrame. Execution order is set per type and not per world, so a test that
 * changes it has to put it back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/execution_order.h"
#include "engine/scene/template.h"
#include "engine/scene/time.h"
#include "tests/engine/scene/journal.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

TEST(Lifecycle, FirstFramesOfAComponentCreatedBeforeTheLoopRuns) {
  Journal journal;  // outlives the world, whose teardown still writes to it
  TestWorld t;
  t.spawn().addComponent<JournalProbe>(journal, "a");
  // No frame has run yet: both callbacks came from within addComponent.
  EXPECT_THAT(journal, ElementsAre("a.awake", "a.onEnable"));

  t.step();
  EXPECT_THAT(journal, ElementsAre("a.awake", "a.onEnable", "a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"));
}

class Spawner : public Component {
 public:
  explicit Spawner(Journal& journal) : journal_(&journal) {}
  void update() override {
    // The flag keeps later updates from making another object, so the journal holds the callbacks
    // of a single probe.
    if (!spawned_) GameObject::create("late")->addComponent<JournalProbe>(*journal_, "late");
    spawned_ = true;
  }

 private:
  Journal* journal_;
  bool spawned_ = false;
};

TEST(Lifecycle, ComponentMadeDuringAFrameStartsAtTheBeginningOfTheNext) {
  Journal journal;
  TestWorld t;
  t.spawn().addComponent<Spawner>(journal);
  t.step();  // the spawner starts, and its first update makes "late"
  // "late" was made in the middle of a frame but got neither start nor a tick in what remained of
  // it.
  EXPECT_THAT(journal, ElementsAre("late.awake", "late.onEnable"));
  t.step();
  EXPECT_THAT(journal, ElementsAre("late.awake", "late.onEnable", "late.start", "late.fixedUpdate", "late.update",
                                   "late.lateUpdate"));
}

// Separate types are needed because the order is set for a type, not for an instance; both write
// to the journal just as JournalProbe does.
struct Early : JournalProbe {
  using JournalProbe::JournalProbe;
};
struct Late : JournalProbe {
  using JournalProbe::JournalProbe;
};

TEST(Lifecycle, StartAndTicksFollowExecutionOrderThenCreationOrder) {
  setExecutionOrder<Early>(-10);
  setExecutionOrder<Late>(10);
  Journal journal;
  TestWorld t;
  // The late one is created first, so creation order alone would put it at the front. The two
  // plain probes have no order set and fall between -10 and 10, in the order they were made.
  t.spawn().addComponent<Late>(journal, "late");
  t.spawn().addComponent<JournalProbe>(journal, "plain1");
  t.spawn().addComponent<Early>(journal, "early");
  t.spawn().addComponent<JournalProbe>(journal, "plain2");
  t.step();
  EXPECT_THAT(only(journal, ".start"), ElementsAre("early.start", "plain1.start", "plain2.start", "late.start"));
  EXPECT_THAT(only(journal, ".update"), ElementsAre("early.update", "plain1.update", "plain2.update", "late.update"));
  // The setting would outlive this test's world, so both types go back to 0.
  setExecutionOrder<Early>(0);
  setExecutionOrder<Late>(0);
}

TEST(Lifecycle, InactiveObjectWaitsForActivationAndDisabledComponentForEnabling) {
  Journal journal;
  TestWorld t;
  GameObject& hidden = t.spawn();
  // Switched off before the probe is added, which is why the probe does not even get awake until
  // the object is shown.
  hidden.setActive(false);
  hidden.addComponent<JournalProbe>(journal, "hidden");
  auto* off = t.spawn().addComponent<JournalProbe>(journal, "off");
  off->setEnabled(false);
  journal.clear();  // "off" was awake and enabled once before being switched off
  t.step(3);
  EXPECT_THAT(journal, ElementsAre());

  hidden.setActive(true);
  off->setEnabled(true);
  // "off" has had its awake already and is merely enabled again, while "hidden" gets both. Both
  // run inside the calls above, without a frame.
  EXPECT_THAT(journal, ElementsAre("hidden.awake", "hidden.onEnable", "off.onEnable"));
  journal.clear();
  t.step();
  EXPECT_THAT(only(journal, ".start"), ElementsAre("hidden.start", "off.start"));
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndStopsItsTicks) {
  Journal journal;
  TestWorld t;
  GameObject& parent = t.spawn("parent");
  t.spawn("child", &parent).addComponent<JournalProbe>(journal, "child");
  t.step();
  journal.clear();
  parent.setActive(false);
  t.step();
  // The callback comes once, from setActive, and the frame that follows adds no ticks.
  EXPECT_THAT(journal, ElementsAre("child.onDisable"));
  parent.setActive(true);
  // Showing the parent again enables the child without a second awake.
  EXPECT_THAT(journal, ElementsAre("child.onDisable", "child.onEnable"));
}

TEST(Lifecycle, IdleComponentsLeaveTheTickListsAfterOneCall) {
  struct Idle : Component {};
  struct Counter : Component {
    int updates = 0;
    void update() override { ++updates; }
  };
  TestWorld t;
  // The idle component is created ahead of the counter, so if it leaves a list during a pass, the
  // counter behind it must not be skipped: five frames, five updates.
  t.spawn().addComponent<Idle>();
  auto* counter = t.spawn().addComponent<Counter>();
  t.step(5);
  EXPECT_EQ(counter->updates, 5);
}

struct NeedsChild : Component {
  bool sawChild = false;
  void awake() override { sawChild = transform().childCount() == 1; }
};

TEST(Lifecycle, AwakeOfAnInstantiatedTemplateSeesTheWholeHierarchy) {
  TestWorld t;
  Template tmpl("withChild", [](GameObject& root) {
    // The component is added before the child exists. An awake run right here would count no
    // children, so instantiate must hold it back until the whole function has finished.
    root.addComponent<NeedsChild>();
    GameObject::create("child", &root.transform());
  });
  GameObject* made = instantiate(tmpl);
  EXPECT_TRUE(made->getComponent<NeedsChild>()->sawChild);
}

// Time gathers until it fills steps of 0.02, and the rest carries over: 0.05 gives 2 steps and
// leaves 0.01, then 0.03 makes 0.04 and 2 more, 4 in total. A frame of 1.0 counts as a third of a
// second, and 0.333 / 0.02 gives 16 whole steps.
TEST(FixedStep, NumberOfStepsForASequenceOfFrameDeltas) {
  struct Case {
    std::vector<float> deltas;
    int steps;
  };
  const std::vector<Case> cases = {
      {{0.02f}, 1},
      {std::vector<float>(50, 0.02f), 50},  // no drift over a second
      {{0.01f, 0.01f, 0.01f, 0.01f}, 2},
      {{0.05f}, 2},         // the remainder 0.01 is kept ...
      {{0.05f, 0.03f}, 4},  // ... and used by the next frame
      {{0.0f, 0.0f}, 0},
      {{1.0f}, 16},  // one hitch is cut to a third of a second
      {{1.0f / 60, 1.0f / 60, 1.0f / 60}, 2},
  };
  struct StepCounter : Component {
    int steps = 0;
    void fixedUpdate() override {
      ++steps;
      // Inside a fixed step deltaTime reads the step's length, whatever the length of the frame
      // around it.
      EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
  };
  for (const Case& c : cases) {
    // A new world for each case, so time left over from one does not add a step to the next.
    TestWorld t;
    auto* counter = t.spawn().addComponent<StepCounter>();
    // A frame of length zero gets start out of the way without adding any time to the count.
    t.world().runFrame(0);  // starts the counter
    for (float delta : c.deltas) t.world().runFrame(delta);
    EXPECT_EQ(counter->steps, c.steps) << "after " << c.deltas.size() << " frames starting " << c.deltas[0];
  }
}

TEST(FixedStep, TimeScaleZeroPausesFixedStepsButNotFrames) {
  struct Both : Component {
    int steps = 0, frames = 0;
    void fixedUpdate() override { ++steps; }
    void update() override { ++frames; }
  };
  TestWorld t;
  auto* both = t.spawn().addComponent<Both>();
  // Frame time is scaled to zero, so nothing gathers towards a fixed step, yet update still runs
  // and frames are still counted.
  Time::setTimeScale(0);
  t.step(10);
  EXPECT_EQ(both->steps, 0);
  EXPECT_EQ(both->frames, 10);
  EXPECT_EQ(Time::frameCount(), 10);
}

}  // namespace
}  // namespace gw::test
