/*
 * Puts groups of blocks through attaching, removing, transferring and destruction, then joins
 * groups by hinges and gathers them in containers, checking the cell map, the body and the
 * transform parents along the way. Attach enters a block's cells in group_parts, and Remove,
 * Transfer, TransferAll or the block's own destruction take them out. Keys count half units in the
 * group's frame, so a block at x = 0.5 has key x = 1. Destroyed objects go during a step, so tests
 * step before looking for them, while isDestroyPending() can be asked at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "engine/platform/log.h"
#include "game/building/bs_bearing.h"
#include "game/building/construction_container.h"
#include "game/building/mutils.h"
#include "tests/game/support/construction_fixture.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;

using GroupTest = ConstructionFixture;

TEST_F(GroupTest, AttachingAThreeCellBlockAddsThreeCellsAndRemovingItDestroysTheGroup) {
  bs_Group& g = group();
  bs_Structure& beam = block({1, 1, 3}, {0, 0, 0});
  g.Attach(beam, true);
  EXPECT_EQ(g.group_parts.size(), 3u);
  // A beam three cells long centred on the origin lies on z = -1, 0 and 1, and each key names the
  // same structure. Asking for an end cell catches a map that holds only the pivot's.
  EXPECT_EQ(g.group_parts.find({0, 0, 1}), &beam);
  EXPECT_EQ(beam.group.get(), &g);
  EXPECT_EQ(beam.status, 1);
  EXPECT_EQ(beam.transform().parent(), &g.transform());

  // A Ref turns false once its object is destroyed, so it can be asked after the step, when g
  // itself would dangle.
  Ref<bs_Group> ref(&g);
  g.Remove(beam, true);
  t.step();
  EXPECT_FALSE(ref);
}

// When the last cell would go, Remove marks the group's object for destruction and leaves the
// entry in place, so the size stays 1. There is no step here, because g is still read afterwards.
TEST_F(GroupTest, RemovingTheOnlyCellDestroysTheGroupWithoutTouchingTheMap) {
  bs_Group& g = group();
  bs_Structure& cube = block({1, 1, 1}, {});
  g.Attach(cube, false);
  g.Remove(cube, false);
  EXPECT_EQ(g.group_parts.size(), 1u);
  EXPECT_TRUE(g.gameObject().isDestroyPending());
}

TEST_F(GroupTest, AnOverlappingBlockIsRefusedWithAthFailAndDestroyed) {
  bs_Group& g = group();
  g.Attach(block({1, 1, 3}, {0, 0, 0}), true);
  // Taken before the refused Attach, so that a refusal which had already changed the body would
  // show.
  const float mass = g._rb->mass();
  const bool kinematic = g._rb->isKinematic();
  // Must exist before the refused Attach, to catch what is logged during it.
  LogCapture log;
  bs_Structure& intruder = block({1, 1, 1}, {0, 0, 0.5f});  // on the beam's +z cell
  Ref<bs_Structure> intruderRef(&intruder);
  g.Attach(intruder, true);
  // The step carries out the destruction, so from here on only intruderRef may be asked about the
  // block, not the reference intruder.
  t.step();
  EXPECT_TRUE(log.contains("ath fail"));
  EXPECT_FALSE(intruderRef);
  EXPECT_EQ(g.group_parts.size(), 3u);
  EXPECT_EQ(g._rb->mass(), mass);
  EXPECT_EQ(g._rb->isKinematic(), kinematic);
}

TEST_F(GroupTest, AGroundedBlockMakesTheGroupKinematicAndMassIsOnePlusTheWeights) {
  bs_Group& g = group();
  bs_Structure& first = block({1, 1, 1}, {0, 0, 0});
  first.grounded = true;
  g.Attach(first, false);
  // Eight more cubes at key y = 1 to 8. With false as the second argument the body is not brought
  // up to date, so the group is not yet kinematic although its first block is grounded.
  for (int i = 1; i < 9; ++i) g.Attach(block({1, 1, 1}, {0, 0.5f * static_cast<float>(i), 0}), false);
  EXPECT_FALSE(g._rb->isKinematic());
  g.Attach(block({1, 1, 1}, {0.5f, 0, 0}, 1), true);
  EXPECT_TRUE(g.Grounded());
  EXPECT_TRUE(g._rb->isKinematic());
  // The base of 1, nine cubes of weight 1 and the last one, also of weight 1, make 11. The Attach
  // with true has to count the blocks attached before it with false.
  EXPECT_FLOAT_EQ(g._rb->mass(), 11);
}

TEST_F(GroupTest, UngroundMakesTheGroupDynamicAndRefreshesTheBodyAtTheEndOfTheFrame) {
  bs_Group& g = group();
  bs_Structure& a = block({1, 1, 1}, {0, 0, 0});
  a.grounded = true;
  g.Attach(a, true);
  // By weights alone the centre lies at x = (1 * 0 + 3 * 1) / 4 = 0.75, well past the 0.2 asked
  // for below, while a centre left at the first block would fail.
  g.Attach(block({1, 1, 1}, {1, 0, 0}, 3), true);  // heavy on the right: pulls the centre of mass over
  ASSERT_TRUE(g._rb->isKinematic());

  g.Unground();
  EXPECT_FALSE(g._rb->isKinematic());
  EXPECT_FALSE(a.grounded);
  // The body turns dynamic and the blocks lose their grounding inside Unground itself; the centre
  // of mass is only read after the step, when the refresh has run.
  t.step();
  EXPECT_GT(g._rb->centerOfMass().x, 0.2f);
}

TEST_F(GroupTest, TransferMovesTheBlockWithItsKeysUnchanged) {
  bs_Group& from = group({0, 0, 0}, 1);
  bs_Group& to = group({0, 0, 0}, 2);
  // Stays behind so that from still has a cell after the transfer; a group whose last cell leaves
  // is destroyed.
  bs_Structure& keep = block({1, 1, 1}, {0, 0, 0});
  bs_Structure& beam = block({1, 1, 3}, {0.5f, 0, 0});
  from.Attach(keep, true);
  from.Attach(beam, true);
  // Both groups stand at the origin with the same rotation, so the beam's keys, x = 1 and z = -1
  // to 1, mean the same place in either.
  from.Transfer(beam, to);
  EXPECT_EQ(to.group_parts.size(), 3u);
  EXPECT_TRUE(to.group_parts.contains({1, 0, -1}));
  EXPECT_EQ(from.group_parts.size(), 1u);
  EXPECT_EQ(beam.group.get(), &to);
  EXPECT_EQ(beam.transform().parent(), &to.transform());
}

// The cells are found from the block's pose; one that has moved since it was attached is still
// taken out under the keys it was attached with.
TEST_F(GroupTest, ABlockMovedSinceItWasAttachedLeavesAndTransfersUnderItsOriginalCells) {
  bs_Group& from = group({0, 0, 0}, 1);
  bs_Group& to = group({0, 0, 0}, 2);
  bs_Structure& keep = block({1, 1, 1}, {0, 0, 0});
  bs_Structure& beam = block({1, 1, 3}, {0.5f, 0, 0});
  bs_Structure& moved = block({1, 1, 1}, {0, 1, 0});
  from.Attach(keep, false);
  from.Attach(beam, false);
  from.Attach(moved, false);
  // The beam's pose now gives y = 1 and that of the other block (4, 0, 0), while the map still
  // holds them under y = 0 and (0, 2, 0). Erasing by the pose alone would miss these entries.
  beam.transform().setLocalPosition({0.5f, 0.5f, 0});
  moved.transform().setLocalPosition({2, 0, 0});
  from.Transfer(beam, to);
  EXPECT_EQ(to.group_parts.size(), 3u);
  EXPECT_TRUE(to.group_parts.contains({1, 0, 1}));
  from.Remove(moved, false);
  // An ASSERT, because begin() on an empty map must not be dereferenced in the next line.
  ASSERT_EQ(from.group_parts.size(), 1u);
  EXPECT_EQ(from.group_parts.begin()->block, &keep);
}

// The map holds plain pointers, so a block destroyed without leaving its group first (its own
// object destroyed, or moved since it was attached) must take its cells out itself; ASan turns
// a forgotten entry into a use after free below.
TEST_F(GroupTest, ABlockDestroyedInItsGroupTakesItsCellsOutOfTheMap) {
  bs_Group& g = group();
  bs_Structure& keep = block({1, 1, 1}, {0, 0, 0});
  bs_Structure& beam = block({1, 1, 3}, {0.5f, 0, 0});
  bs_Structure& moved = block({1, 1, 1}, {0, 1, 0});
  g.Attach(keep, false);
  g.Attach(beam, false);
  g.Attach(moved, false);
  // This block's pose no longer leads to its key (0, 2, 0), while the beam's still leads to its
  // own, so both ways of finding the cells are tried.
  moved.transform().setLocalPosition({2, 0, 0});
  destroy(&beam.gameObject());
  destroy(&moved.gameObject());
  t.step();
  ASSERT_EQ(g.group_parts.size(), 1u);
  EXPECT_EQ(g.group_parts.begin()->block, &keep);
  for (const auto& [key, block] : g.group_parts) EXPECT_EQ(block->group.get(), &g);
}

// Moving most of a group at once trades the two maps and moves the rest back; the outcome is
// that of one Transfer per block, the group going when its last cell has left.
TEST_F(GroupTest, TransferAllEndsAsOneTransferPerBlockWould) {
  bs_Group& from = group({0, 0, 0}, 1);
  bs_Group& to = group({0, 0, 0}, 2);
  std::vector<bs_Structure*> row;
  for (int i = 0; i < 5; ++i) {
    row.push_back(&block({1, 1, 1}, {0.5f * static_cast<float>(i), 0, 0}));
    from.Attach(*row.back(), false);
  }
  // Four of the five blocks go, which is the case where trading the maps pays; row[0] then has to
  // find its way back to from.
  from.TransferAll({row[1], row[2], row[3], row[4]}, to);
  EXPECT_EQ(to.group_parts.size(), 4u);
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(to.group_parts.find({i, 0, 0}), row[static_cast<std::size_t>(i)]);
    EXPECT_EQ(row[static_cast<std::size_t>(i)]->transform().parent(), &to.transform());
    // The group to had no children before, so row[1] must be child 0 and row[4] child 3.
    EXPECT_EQ(to.transform().getChild(i - 1), &row[static_cast<std::size_t>(i)]->transform()) << "in list order";
  }
  ASSERT_EQ(from.group_parts.size(), 1u);
  EXPECT_EQ(from.group_parts.find({0, 0, 0}), row[0]);
  EXPECT_FALSE(from.gameObject().isDestroyPending());

  bs_Group& last = group({0, 0, 0}, 3);
  // Now from gives up its only block and must be marked for destruction, just as after a single
  // Transfer.
  from.TransferAll({row[0]}, last);
  EXPECT_TRUE(from.gameObject().isDestroyPending());
  EXPECT_EQ(last.group_parts.size(), 1u);
}

// The mass a group keeps follows its structures as they come and go, whatever moves them, and
// its body's compound follows their colliders.
TEST_F(GroupTest, TheKeptMassAndTheCompoundFollowEveryBlockThatComesAndGoes) {
  bs_Group& from = group({0, 0, 0}, 1);
  bs_Group& to = group({0, 0, 0}, 2);
  bs_Structure& light = block({1, 1, 1}, {0, 0, 0}, 2);
  bs_Structure& beam = block({1, 1, 3}, {0.5f, 0, 0}, 3);
  bs_Structure& big = block({2, 2, 2}, {2, 0, 0}, 4);
  // Checks both groups after each change, since a transfer has to take from one exactly what it
  // gives to the other.
  auto expectBoth = [&](const char* after) {
    SCOPED_TRACE(after);
    expectMassAndCompoundMatchBlocks(from);
    expectMassAndCompoundMatchBlocks(to);
  };
  from.Attach(light, true);
  from.Attach(beam, true);
  from.Attach(big, false);
  expectBoth("attaching");
  // The base of 1 plus the weights 2, 3 and 4. The transfer below takes the beam's 3 away, leaving
  // 7 here and giving to 1 + 3 = 4.
  EXPECT_EQ(from.massOfBlocks(), 10);
  from.Transfer(beam, to);
  expectBoth("transferring");
  EXPECT_EQ(to.massOfBlocks(), 4);
  // Remove alone does not lower the mass: it stays 1 + 2 + 4 = 7 until the block's object is
  // destroyed and a step has run, then falls to 3.
  from.Remove(big, true);
  expectBoth("removing: the block counts until it is gone");
  EXPECT_EQ(from.massOfBlocks(), 7);
  destroy(&big.gameObject());
  t.step(1);
  expectBoth("after the removed block went");
  EXPECT_EQ(from.massOfBlocks(), 3);
  // No step follows, so the kept mass must drop the block's 2 during setActive itself, leaving the
  // base of 1.
  light.gameObject().setActive(false);
  expectBoth("switching a block off");
  EXPECT_EQ(from.massOfBlocks(), 1);
}

TEST_F(GroupTest, PartToGroupPointRoundsHalvesToEven) {
  bs_Group& g = group();
  struct Case {
    float pivotX;
    int expectedX;
  };
  // Halves are where rounding rules differ: 0.75 is 1.5 cells and 1.25 is 2.5 cells, and both go
  // to 2; -0.25 is -0.5 cells and goes to 0. Rounding halves away from zero would give 3 and -1
  // for the last two.
  for (const Case& c : {Case{0.75f, 2}, Case{1.25f, 2}, Case{-0.25f, 0}, Case{1.0f, 2}}) {
    bs_Structure& s = block({1, 1, 1}, {c.pivotX, 0, 0});
    EXPECT_EQ(mutils::partToGroupPoint(s, {0, 0, 0}, g).x, c.expectedX) << "pivot at " << c.pivotX;
  }
  g.transform().setRotation(Quat::euler(0, 90, 0));
  bs_Structure& turned = block({1, 1, 1}, {0, 0, 1});  // one unit ahead: the group's -x after its turn
  EXPECT_EQ(mutils::partToGroupPoint(turned, {0, 0, 0}, g), (Vec3i{-2, 0, 0}));
}

// A bearing mounted on `carrier` with `hanging` attached, joined by a real hinge joint.
void hinge(bs_Group& carrierGroup, bs_Structure& carrier, bs_Group& hangingGroup, bs_Structure& hanging) {
  GameObject* bearingObject = GameObject::create("Bearing", &carrier.transform());
  auto* bearing = bearingObject->addComponent<bs_Bearing>();
  // The target sits on the hanging block and the bearing under the carrier. Both pointers are set,
  // because a walk has to get from carrier to hanging group and back again.
  auto* target = hanging.gameObject().addComponent<bs_Bearing_target>();
  bearing->attached = target;
  target->hinge_controller = bearing;
  // The joint belongs to the hanging group's object and names the carrier's body as the connected
  // one, so the direction of the hinge can be read from it.
  bearing->joint =
      hangingGroup.gameObject().addComponent<HingeJoint>(HingeJointDef{.connectedBody = carrierGroup._rb.get()});
}

// Plain pointers that own nothing; blocks[i] is the one block of groups[i], and index 0 is the
// bottom of the stack.
struct Chain {
  std::vector<bs_Group*> groups;
  std::vector<bs_Structure*> blocks;
};

class HingedGroupsTest : public GroupTest {
 protected:
  // Groups stacked upward, each hanging from a bearing on the block of the one below.
  Chain chain(int length) {
    Chain c;
    for (int i = 0; i < length; ++i) {
      const Vec3 at{0, static_cast<float>(i), 0};
      c.groups.push_back(&group(at, i + 1));
      c.blocks.push_back(&block({1, 1, 1}, at));
      c.groups.back()->Attach(*c.blocks.back(), true);
      // Joined after the Attach, when the block already belongs to its group. The bottom group
      // hangs from nothing, which makes it the root of the chain.
      if (i > 0) hinge(*c.groups[i - 1], *c.blocks[i - 1], *c.groups[i], *c.blocks[i]);
    }
    return c;
  }
};

TEST_F(HingedGroupsTest, AllRefsWalksBearingsBothWaysDepthFirstStartingWithItself) {
  const Chain c = chain(4);
  EXPECT_THAT(c.groups[0]->allRefs(), ElementsAre(c.groups[0], c.groups[1], c.groups[2], c.groups[3]));
  // From the middle, what hangs from the group (3) comes before what it hangs from (1, then 0).
  EXPECT_THAT(c.groups[2]->allRefs(), ElementsAre(c.groups[2], c.groups[3], c.groups[1], c.groups[0]));
  EXPECT_EQ(c.groups[3]->findRoot(), c.groups[0]);
  // A group that hangs from nothing gets nullptr, not itself, so a caller must take null to mean
  // that the group is the root.
  EXPECT_EQ(c.groups[0]->findRoot(), nullptr);
}

TEST_F(HingedGroupsTest, CAddListedChildFirstStillPutsEveryGroupOnItsBearing) {
  const Chain c = chain(3);
  c.groups[1]->transform().setPosition({5, 5, 5});  // knocked away from its bearing
  c.groups[2]->transform().setRotation(Quat::euler(0, 0, 90));
  ConstructionContainer* container = ConstructionContainer::NewConstruction(nullptr);
  // Listed from the top down on purpose: placing the groups in list order would put group 2 on its
  // bearing before group 1, which carries that bearing, had moved back.
  container->cAdd(std::vector<bs_Group*>{c.groups[2], c.groups[1], c.groups[0]});

  EXPECT_EQ(container->root.get(), c.groups[0]);
  for (bs_Group* g : c.groups) {
    EXPECT_TRUE(g->_rb->isKinematic());
    EXPECT_EQ(g->container.get(), container);
    EXPECT_EQ(g->transform().parent(), &container->transform());
  }
  for (int i = 1; i < 3; ++i) {
    const Vec3 bearing =
        c.groups[i]->gameObject().getComponentInChildren<bs_Bearing_target>()->hinge_controller->transform().position();
    EXPECT_TRUE(approximatelyEqual(c.groups[i]->transform().position(), bearing, 1e-4f)) << "group " << i;
  }
  EXPECT_NEAR(container->transform().position().y, 1.0f, 1e-5f);  // lifted one unit above the root
}

TEST_F(HingedGroupsTest, CAddOfOnlyHangingGroupsFreezesThemButMovesNothing) {
  const Chain c = chain(3);
  const Vec3 before = c.groups[2]->transform().position();
  ConstructionContainer* container = ConstructionContainer::NewConstruction(nullptr);
  // The bottom group is left out, so no root is found. The two groups are still frozen and
  // registered, but get no parent and keep their place.
  container->cAdd(std::vector<bs_Group*>{c.groups[1], c.groups[2]});
  EXPECT_FALSE(container->root);
  EXPECT_TRUE(c.groups[1]->_rb->isKinematic());
  EXPECT_EQ(c.groups[2]->container.get(), container);
  EXPECT_EQ(c.groups[2]->transform().parent(), nullptr);
  EXPECT_EQ(c.groups[2]->transform().position(), before);
}

TEST_F(HingedGroupsTest, PhysStatusOnAGroundedGroupOnlyFreezesItButStillVisitsWhatHangsFromIt) {
  const Chain c = chain(3);
  c.blocks[0]->grounded = true;
  GameObject& node = t.spawn("node");
  // The grounded group is frozen where it stands, without the new parent, while the call goes on
  // up the chain. Group 2 is checked because it is reached only through group 1.
  c.groups[0]->PhysStatusRecursively(true, &node.transform());
  EXPECT_TRUE(c.groups[0]->_rb->isKinematic());
  EXPECT_EQ(c.groups[0]->transform().parent(), nullptr);
  EXPECT_TRUE(c.groups[2]->_rb->isKinematic());
  EXPECT_EQ(c.groups[2]->transform().parent(), &node.transform());

  c.blocks[0]->grounded = false;
  c.groups[0]->PhysStatusRecursively(false, nullptr);
  EXPECT_FALSE(c.groups[1]->_rb->isKinematic());
  EXPECT_EQ(c.groups[1]->transform().parent(), nullptr);
}

TEST_F(HingedGroupsTest, DestroyingAContainerReleasesItsGroupsAsFreeDynamicBodies) {
  const Chain c = chain(2);
  GameObject& platform = t.spawn("platform");
  ConstructionContainer* container = ConstructionContainer::NewConstruction(&platform);
  for (bs_Group* g : c.groups) container->cAdd(*g);
  ASSERT_TRUE(c.groups[0]->_rb->isKinematic());
  // The groups lie under the container and would be destroyed along with it unless they were let
  // go first; the Ref tells whether this one survived before it is used.
  Ref<bs_Group> first(c.groups[0]);
  destroy(&platform);
  t.step();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform().parent(), nullptr);
  EXPECT_FALSE(first->_rb->isKinematic());
}

}  // namespace
}  // namespace gw::test
