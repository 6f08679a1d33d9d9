/*
 * Checks when destroyed objects and components really go, and what their callbacks may still do on
 * the way out. A call to destroy() leaves its target in place until the end of the frame, so the
 * tests call it, run a frame with t.step() and then look at what is left. Survivors are told from
 * the dead through Ref handles, which read null once their target is gone, and through the scene's
 * object count. Where a journal is used it is declared before the world, because the world's
 * teardown can still write to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/engine/scene/journal.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

TEST(Destroy, ObjectStaysUsableUntilTheEndOfItsFrameThenHandlesReadNull) {
  struct DestroysOnUpdate : Component {
    Ref<GameObject> victim;
    bool usableAfterDestroy = false;
    void update() override {
      // From the second frame on the handle reads null, and there is nothing left to destroy.
      if (!victim) return;
      destroy(victim.get());
      usableAfterDestroy = victim && victim->name() == "victim";
    }
  };
  TestWorld t;
  GameObject& victim = t.spawn("victim");
  // A handle to a component of the victim must go null too, not just the one to the object.
  Ref<Transform> victimTransform(&victim.transform());
  auto* killer = t.spawn().addComponent<DestroysOnUpdate>();
  killer->victim = &victim;

  t.step();
  EXPECT_TRUE(killer->usableAfterDestroy);
  EXPECT_FALSE(killer->victim);
  EXPECT_FALSE(victimTransform);
  EXPECT_EQ(t.world().activeScene().objectCount(), 1u);
}

TEST(Destroy, ChildrenGoWithTheParentAndAComponentCanGoAlone) {
  Journal journal;
  TestWorld t;
  GameObject& parent = t.spawn("parent");
  GameObject& child = t.spawn("child", &parent);
  GameObject& grandchild = t.spawn("grandchild", &child);
  // The probe sits two levels below the object that is destroyed, so its callbacks show that the
  // whole subtree is torn down.
  grandchild.addComponent<JournalProbe>(journal, "grandchild");
  GameObject& other = t.spawn("other");
  auto* lone = other.addComponent<JournalProbe>(journal, "lone");
  Ref<GameObject> childRef(&child), grandchildRef(&grandchild), otherRef(&other);
  Ref<JournalProbe> loneRef(lone);
  t.step();
  journal.clear();

  destroy(&parent);
  destroy(lone);
  t.step();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(grandchildRef);
  EXPECT_TRUE(otherRef);
  EXPECT_FALSE(loneRef);
  EXPECT_EQ(other.getComponent<JournalProbe>(), nullptr);
  Journal teardown;
  // ".onD" matches onDisable and onDestroy but none of the other callbacks, so any ticks the
  // probes had before the end of the frame drop out.
  for (const std::string& line : journal)
    if (line.find(".onD") != std::string::npos) teardown.push_back(line);
  // Each component is disabled before its onDestroy, and the targets go in the order in which they
  // were destroyed: first the parent's subtree, then the lone component.
  EXPECT_THAT(teardown,
              ElementsAre("grandchild.onDisable", "grandchild.onDestroy", "lone.onDisable", "lone.onDestroy"));
}

TEST(Destroy, DestroyingAChildKeepsTheParentAndItsOtherChildren) {
  TestWorld t;
  GameObject& parent = t.spawn("parent");
  GameObject& a = t.spawn("a", &parent);
  t.spawn("b", &parent);
  destroy(&a);
  t.step();
  // Stops the test here on a wrong count, since the next line dereferences the first child.
  ASSERT_EQ(parent.transform().childCount(), 1);
  EXPECT_EQ(parent.transform().getChild(0)->gameObject().name(), "b");
}

// What a construction container does: on its own destruction it still reaches the groups that
// go with it, and it may destroy more objects, which go in the same frame.
TEST(Destroy, OnDestroyReachesObjectsDestroyedTogetherAndMayDestroyMore) {
  struct Owner : Component {
    Ref<GameObject> partner, extra;
    bool partnerReachable = false;
    void onDestroy() override {
      partnerReachable = partner && partner->name() == "partner";
      // This call comes while the frame's destroyed objects are already being torn down; the
      // object count of 0 after a single step shows that `extra` still goes with them.
      destroy(extra.get());
    }
  };
  TestWorld t;
  GameObject& ownerObject = t.spawn("owner");
  auto* owner = ownerObject.addComponent<Owner>();
  GameObject& partner = t.spawn("partner");
  owner->partner = &partner;
  owner->extra = &t.spawn("extra");
  bool reachable = false;
  struct Spy : Component {
    bool* out = nullptr;
    Owner* owner = nullptr;
    // Copies the result to a local of the test, since the owner no longer exists after the step.
    // It reads the owner through a plain pointer, so the owner's memory must outlast its own
    // onDestroy.
    void onDestroy() override { *out = owner->partnerReachable; }
  };
  auto* spy = partner.addComponent<Spy>();
  spy->out = &reachable;
  spy->owner = owner;

  // The owner goes first, so its onDestroy has set partnerReachable by the time the partner's spy
  // reads it. In the other order the spy would copy the initial false.
  destroy(&ownerObject);
  destroy(&partner);
  t.step();
  EXPECT_TRUE(reachable);
  EXPECT_EQ(t.world().activeScene().objectCount(), 0u);
}

TEST(Destroy, TheTransformCannotBeDestroyedAlone) {
  TestWorld t;
  LogCapture log;
  GameObject& object = t.spawn("kept");
  // The request is refused with a log message, and the object keeps its transform and stays in the
  // scene.
  destroy(&object.transform());
  t.step();
  EXPECT_TRUE(log.contains("cannot be destroyed alone"));
  EXPECT_EQ(t.world().activeScene().objectCount(), 1u);
}

TEST(Destroy, DestroyingEverythingDuringUpdateDoesNotDisturbTheLoop) {
  struct Wrecker : Component {
    int* updates = nullptr;
    void update() override {
      ++*updates;
      for (GameObject* root : gameObject().scene().rootObjects()) destroy(root);
      GameObject::create("fresh");
    }
  };
  TestWorld t;
  // Sized up front, so the pointers handed to the wreckers stay valid.
  std::vector<int> updates(5, 0);
  for (int& count : updates) t.spawn().addComponent<Wrecker>()->updates = &count;
  t.step();
  // The first wrecker destroys the other four before their turn, yet each still gets its update in
  // this frame, and exactly one.
  EXPECT_EQ(updates, std::vector<int>(5, 1));
  t.step();
  // Each wrecker also destroyed the fresh objects of the wreckers before it.
  EXPECT_EQ(t.world().activeScene().objectCount(), 1u);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST(Destroy, AChildMovedOutOfADyingHierarchyByOnDestroySurvivesUntouched) {
  struct Releaser : Component {
    // Each pass moves the first child to the top level, so childCount() falls by one until the
    // loop ends. The children to tear down must therefore be settled after this callback, not
    // before it.
    void onDestroy() override {
      while (transform().childCount() > 0) transform().getChild(0)->setParent(nullptr);
    }
  };
  Journal journal;
  TestWorld t;
  GameObject& holder = t.spawn("holder");
  holder.addComponent<Releaser>();
  GameObject& kept = t.spawn("kept", &holder);
  kept.addComponent<JournalProbe>(journal, "kept");
  Ref<GameObject> keptRef(&kept);
  t.step();
  journal.clear();

  destroy(&holder);
  t.step();
  // `kept` is a plain reference, so the test must stop here if the object has gone.
  ASSERT_TRUE(keptRef);
  EXPECT_EQ(kept.transform().parent(), nullptr);
  EXPECT_TRUE(only(journal, ".onDestroy").empty());
  EXPECT_TRUE(only(journal, ".onDisable").empty());
}

}  // namespace
}  // namespace gw::test
