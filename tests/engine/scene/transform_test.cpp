#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "tests/engine/scene/journal.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

// The tolerance absorbs rounding from rotations. A failure is reported at these lines and not at
// the caller's.
void expectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Member order matters: the world must exist before parent and child are spawned from it, and the
// journal must outlive the world's probes.
struct TransformFixture : ::testing::Test {
  Journal journal;
  TestWorld t;
  GameObject& parent = t.spawn("parent");
  GameObject& child = t.spawn("child", &parent);
  void SetUp() override {
    parent.transform().setPositionAndRotation({1, 2, 3}, Quat::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    // Resulting world position: scaled by 2 to (0,0,2), turned to (2,0,0), then moved by (1,2,3)
    // to (3,2,3).
    child.transform().setLocalPosition({0, 0, 1});
  }
};

TEST_F(TransformFixture, WorldPoseComposesThroughTheParent) {
  // Turned 90 degrees about y, forward (0,0,1) becomes right (1,0,0); scaled by 2.
  expectNear(child.transform().position(), {3, 2, 3});
  // A direction keeps length 1 in spite of the parent's scale of 2.
  expectNear(child.transform().forward(), {1, 0, 0});
  parent.transform().setPosition({0, 0, 0});
  expectNear(child.transform().position(), {2, 0, 0});  // the cached world pose followed
}

TEST_F(TransformFixture, PointsAndDirectionsConvertBothWays) {
  const Transform& c = child.transform();
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, -2, 0.5f}, Vec3{-3, 4, 7}}) {
    // A round trip shows that each pair undoes itself, without checking the converted values in
    // between.
    expectNear(c.inverseTransformPoint(c.transformPoint(p)), p);
    expectNear(c.inverseTransformDirection(c.transformDirection(p)), p);
    expectNear(c.inverseTransformVector(c.transformVector(p)), p);
  }
}

TEST_F(TransformFixture, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  GameObject& other = t.spawn("other");
  other.transform().setPositionAndRotation({-5, 0, 0}, Quat::euler(90, 0, 0));
  // Copied before the move, as the comparison needs the old pose.
  const Vec3 position = child.transform().position();
  const Quat rotation = child.transform().rotation();

  child.transform().setParent(&other.transform());
  expectNear(child.transform().position(), position);
  EXPECT_TRUE(approximatelyEqual(child.transform().rotation(), rotation, 1e-5f));
  EXPECT_EQ(parent.transform().childCount(), 0);

  child.transform().setParent(&parent.transform(), false);
  // With false the local position is carried over unchanged. It was the old world position seen
  // from "other", and it stays that under the new parent.
  expectNear(child.transform().localPosition(), other.transform().inverseTransformPoint(position));
}

TEST_F(TransformFixture, ParentingUnderADescendantIsRefused) {
  // Accepting this would close a loop in the hierarchy, so both links must stay as they were.
  parent.transform().setParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_EQ(child.transform().parent(), &parent.transform());
}

TEST_F(TransformFixture, SiblingOrderIsKeptAndCanBeChanged) {
  GameObject& second = t.spawn("second", &parent);
  GameObject& third = t.spawn("third", &parent);
  EXPECT_EQ(parent.transform().getChild(1), &second.transform());
  EXPECT_EQ(third.transform().siblingIndex(), 2);
  // Three children use indices 0 to 2; one past the end gives null.
  EXPECT_EQ(parent.transform().getChild(3), nullptr);

  third.transform().setAsFirstSibling();
  EXPECT_EQ(parent.transform().getChild(0), &third.transform());
  // The order is now third, child, second.
  EXPECT_EQ(child.transform().siblingIndex(), 1);
  EXPECT_EQ(parent.transform().find("second"), &second.transform());
}

TEST_F(TransformFixture, ReparentingTellsRunningComponentsAndActivatesUnderAnActiveParent) {
  GameObject& hiddenParent = t.spawn("hidden");
  hiddenParent.setActive(false);
  GameObject& mover = t.spawn("mover", &hiddenParent);
  mover.addComponent<JournalProbe>(journal, "m");
  EXPECT_TRUE(journal.empty());

  mover.transform().setParent(&parent.transform());
  // No onParentChanged for this move, because the probe wasn't awake when it began. The next move
  // finds it running.
  EXPECT_EQ(journal, (Journal{"m.awake", "m.onEnable"}));
  mover.transform().setParent(&child.transform());
  EXPECT_EQ(journal.back(), "m.onParentChanged");
}

struct Idle : Component {};  // overrides nothing, so it hears no move after the first

// Whoever runs below a moved object hears of the move, one move at a time or many at once,
// however often it was switched off and on; an object with nothing that listens is passed over
// without losing what listens below it.
TEST_F(TransformFixture, RunningComponentsBelowAMovedObjectHearOfEachMove) {
  GameObject& mover = t.spawn("mover", &parent);
  mover.addComponent<Idle>();
  GameObject& below = t.spawn("below", &mover);
  auto* probe = below.addComponent<JournalProbe>(journal, "p");
  const auto heard = [&] { return only(journal, ".onParentChanged").size(); };
  const auto moveBackAndForth = [&](bool many) {
    Transform* to = mover.transform().parent() == &parent.transform() ? &child.transform() : &parent.transform();
    if (many)
      Transform::setParentOfAll({&mover.transform()}, to);
    else
      mover.transform().setParent(to);
  };
  struct Step {
    const char* what;
    bool probeOn, belowActive, many;
    std::size_t heardAfter;
  };
  // clang-format off
  const Step steps[] = {
      {"running",               true,  true,  false, 1},
      {"moved again, in bulk",  true,  true,  true,  2},
      {"switched off",          false, true,  false, 2},
      {"switched off, in bulk", false, true,  true,  2},
      {"switched on again",     true,  true,  true,  3},
      {"its object hidden",     true,  false, false, 3},
      {"its object shown",      true,  true,  false, 4},
  };
  // clang-format on
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    probe->setEnabled(step.probeOn);
    below.setActive(step.belowActive);
    moveBackAndForth(step.many);
    EXPECT_EQ(heard(), step.heardAfter);
  }
}

std::vector<std::uint32_t> toldTokens;

// Each watched transform is told once per change it has not yet read, whatever moved it.
TEST_F(TransformFixture, WatchedTransformsAreToldWhenTheirWorldPoseGoesStale) {
  const Transform::WorldWatchHook previous = Transform::worldWatchHook();
  Transform::setWorldWatchHook([](std::uint32_t token) { toldTokens.push_back(token); });
  toldTokens.clear();
  GameObject& other = t.spawn("other");
  child.transform().setWorldWatch(7);
  other.transform().setWorldWatch(9);
  child.transform().position();
  other.transform().position();

  parent.transform().setPosition({5, 0, 0});
  parent.transform().setPosition({6, 0, 0});  // not read in between: told once
  EXPECT_EQ(toldTokens, (std::vector<std::uint32_t>{7}));
  expectNear(child.transform().position(), {8, 0, 0});

  child.transform().setParent(&other.transform());
  other.transform().setLocalScale({3, 3, 3});  // the child has not read its pose since
  child.transform().position();
  other.transform().setLocalScale({1, 1, 1});
  EXPECT_EQ(toldTokens, (std::vector<std::uint32_t>{7, 7, 9, 9, 7}));

  child.transform().setWorldWatch(0);
  child.transform().setLocalPosition({1, 1, 1});
  EXPECT_EQ(toldTokens.size(), 5u);
  Transform::setWorldWatchHook(previous);
}

// Moving many children at once ends as moving each in turn would: the same local values, the
// same child order; a child that would enter a hidden hierarchy, wake up or go under its own
// descendant gets what setParent gives it, and the rest hear of the move once all have moved.
TEST_F(TransformFixture, MovingManyChildrenAtOnceEndsAsMovingEachInTurn) {
  GameObject& target = t.spawn("target");
  target.transform().setPositionAndRotation({4, 0, -1}, Quat::euler(0, 0, 90));
  target.transform().setLocalScale({1, 3, 1});
  GameObject& twin = t.spawn("twin");
  twin.transform().setPositionAndRotation({4, 0, -1}, Quat::euler(0, 0, 90));
  twin.transform().setLocalScale({1, 3, 1});
  GameObject& hidden = t.spawn("hidden");
  hidden.setActive(false);

  // Per set: the fixture's child, a grandchild of it, a sleeper under the hidden parent, and
  // the new parent's own parent (refused).
  auto makeSet = [&](GameObject& newParent, const std::string& tag) {
    GameObject& mover = t.spawn(tag + "mover", &parent);
    mover.transform().setLocalPositionAndRotation({1, 2, 3}, Quat::euler(10, 20, 30));
    GameObject& below = t.spawn(tag + "below", &mover);
    below.addComponent<JournalProbe>(journal, tag + "below");
    mover.addComponent<JournalProbe>(journal, tag + "mover");
    GameObject& sleeper = t.spawn(tag + "sleeper", &hidden);
    sleeper.addComponent<JournalProbe>(journal, tag + "sleeper");
    GameObject& holder = t.spawn(tag + "holder");
    newParent.transform().setParent(&holder.transform());
    return std::vector<Transform*>{&mover.transform(), &sleeper.transform(), &holder.transform()};
  };
  const std::vector<Transform*> bulk = makeSet(target, "b.");
  const std::vector<Transform*> single = makeSet(twin, "s.");
  journal.clear();

  Transform::setParentOfAll(bulk, &target.transform());
  EXPECT_EQ(journal,
            (Journal{"b.sleeper.awake", "b.sleeper.onEnable", "b.mover.onParentChanged", "b.below.onParentChanged"}));
  for (Transform* child : single) child->setParent(&twin.transform());

  ASSERT_EQ(target.transform().childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const Transform& moved = *target.transform().getChild(i);
    const Transform& same = *twin.transform().getChild(i);
    EXPECT_EQ(moved.gameObject().name().substr(2), same.gameObject().name().substr(2));
    EXPECT_EQ(moved.localPosition(), same.localPosition());
    EXPECT_EQ(moved.localRotation(), same.localRotation());
    EXPECT_EQ(moved.localScale(), same.localScale());
    EXPECT_EQ(moved.localVersion(), same.localVersion());
  }
  EXPECT_EQ(bulk[2]->parent(), nullptr) << "refused: the target is below it";
  expectNear(bulk[0]->getChild(0)->position(), single[0]->getChild(0)->position());
  EXPECT_TRUE(bulk[1]->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST(RootOrder, RootsKeepTheirOrderThroughRemovalsAndInsertions) {
  TestWorld t;
  GameObject& a = t.spawn("a");
  GameObject& b = t.spawn("b");
  GameObject& c = t.spawn("c");
  GameObject& d = t.spawn("d");
  // The roots go from a, b, c, d to a, c, d, then to d, a, c, and b returns at index 3.
  b.transform().setParent(&a.transform());
  EXPECT_EQ(c.transform().siblingIndex(), 1);
  d.transform().setSiblingIndex(0);
  b.transform().setParent(nullptr);  // back to the top level, at the end
  std::vector<std::string> names;
  for (GameObject* root : t.world().activeScene().rootObjects()) names.push_back(root->name());
  EXPECT_EQ(names, (std::vector<std::string>{"d", "a", "c", "b"}));
  EXPECT_EQ(b.transform().siblingIndex(), 3);
}

}  // namespace
}  // namespace gw::test
