// Removing with "Remove": a standalone block, a block of a group that may fall apart into
// pieces, the lift and what stands on it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/building/connected_piece.h"
#include "game/building/construction_container.h"
#include "game/building/mutils.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

using Removal = BuildFixture;

// Counts occupied cells, which equals the number of blocks here because the rows are built from
// one-cell cubes. The order of the groups is kept, so callers can compare creation order too.
std::vector<std::size_t> pieceSizes(const std::vector<bs_Group*>& groups) {
  std::vector<std::size_t> sizes;
  for (const bs_Group* g : groups) sizes.push_back(g->group_parts.size());
  return sizes;
}

TEST_F(Removal, AStandaloneGroundBlockIsDestroyedWithoutAnyGroup) {
  hold("BlockCube");
  ASSERT_NE(cubeOnGround(), nullptr);
  aimAtFace(kFirstCell, Vec3::up());
  remove();
  EXPECT_TRUE(blocks().empty());
  EXPECT_TRUE(groups().empty());
}

// A row of three cubes along +x in one group; the removed one's neighbours form the pieces.
struct RowCase {
  int removed;                      // index in the row
  // The piece starts at the removed cube's neighbour and grows outwards: removing cube 2 gives {1,
  // 0}, removing cube 0 gives {1, 2}.
  std::vector<int> firstPiece;      // row indices, in the order they joined it
  // Taking the middle cube leaves two separate pieces, {1, 1}, while taking an end leaves a single
  // one, {2}.
  std::vector<std::size_t> pieces;  // block counts, in creation order
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << "removing " << c.removed; }

class RowOfThree : public BuildFixture, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowOfThree, RemovingOneCubeLeavesOneNewGroupPerPiece) {
  const RowCase& c = GetParam();
  std::vector<bs_Structure*> row = rowOfCubes(3);
  ASSERT_EQ(groups().size(), 1u);
  Ref<bs_Group> old(groups().front());
  // Copied before the removal, because the old group no longer exists when the new ones are
  // compared with it.
  const Vec3 oldPosition = old->transform().position();

  aimAtFace(row[static_cast<std::size_t>(c.removed)]->transform().position(), Vec3::up());
  remove();

  // The old group goes even when a single piece is left; the remaining blocks are moved to a new
  // group instead of staying in the shrunken one.
  EXPECT_FALSE(old);
  const std::vector<bs_Group*> now = groups();
  EXPECT_EQ(pieceSizes(now), c.pieces);
  ASSERT_FALSE(now.empty());
  // Blocks become children of the new group as they join it, so the order of the children shows
  // the order of the flood.
  const auto& children = now.front()->transform().children();
  ASSERT_EQ(children.size(), c.firstPiece.size());
  for (std::size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(&children[i]->gameObject(), &row[static_cast<std::size_t>(c.firstPiece[i])]->gameObject())
        << "child " << i;
  for (const bs_Group* g : now) {
    EXPECT_TRUE(approximatelyEqual(g->transform().position(), oldPosition, 1e-3f)) << "made at the old group's pose";
    EXPECT_FALSE(g->_rb->isKinematic()) << "a piece outside a container falls free";
  }
  expectGroupInvariants();
}

// In the first case the front group holds cube 0, so the piece on the -x side is created before
// the one on the +x side.
INSTANTIATE_TEST_SUITE_P(Cases, RowOfThree,
                         ::testing::Values(RowCase{1, {0}, {1, 1}}, RowCase{2, {1, 0}, {2}}, RowCase{0, {1, 2}, {2}}),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                           return "Removing" + std::to_string(info.param.removed);
                         });

TEST_F(Removal, AGroupTurnedOffTheWorldAxesSplitsByItsOwnCells) {
  hold("BlockCube");  // the starting orientation turns the group a quarter, its blocks a half
  std::vector<bs_Structure*> row{cubeOnGround()};
  for (int i = 1; i < 3; ++i) row.push_back(cubeAgainst(row.back()->transform().position(), Vec3::right()));
  ASSERT_EQ(groups().size(), 1u);
  // A precondition of the test: if block and group were turned alike, mixing up their axes during
  // the split would go unnoticed.
  ASSERT_FALSE(approximatelyEqual(row[1]->transform().rotation(), groups().front()->transform().rotation()));
  aimAtFace(row[1]->transform().position(), Vec3::up());
  remove();
  EXPECT_EQ(pieceSizes(groups()), (std::vector<std::size_t>{1, 1}));
  expectGroupInvariants();
}

TEST_F(Removal, NeighboursStillJoinedThroughAnotherPathMakeOneGroup) {
  std::vector<bs_Structure*> row = rowOfCubes(2);
  const Vec3 back = Vec3::forward();
  cubeAgainst(row[0]->transform().position(), back);
  // With this cube the four form a ring, so no single removal can break it apart.
  cubeAgainst(row[1]->transform().position(), back);  // closes the square
  ASSERT_EQ(groups().size(), 1u);
  ASSERT_EQ(groups().front()->group_parts.size(), 4u);

  aimAtFace(row[0]->transform().position(), Vec3::up());
  remove();
  // The removed corner had two neighbours, and they are still joined through the opposite corner.
  // The flood from the first has to reach the second, or the second would start a group of its
  // own.
  EXPECT_EQ(pieceSizes(groups()), std::vector<std::size_t>{3});
  expectGroupInvariants();
}

TEST_F(Removal, TheFloodFollowsEachBranchToItsEndBeforeTheNextFace) {
  // r0 r1 N r3 along +x, S behind N: N's piece takes its -x branch to the end before r3.
  std::vector<bs_Structure*> row = rowOfCubes(4);
  bs_Structure* S = cubeAgainst(row[2]->transform().position(), Vec3::forward());
  ASSERT_NE(S, nullptr);
  // S touches nothing but N, so its removal starts a single flood, at N.
  aimAtFace(S->transform().position(), Vec3::up());
  remove();
  ASSERT_EQ(groups().size(), 1u);
  std::vector<GameObject*> order;
  for (const Transform* child : groups().front()->transform().children()) order.push_back(&child->gameObject());
  // Depth first gives N, r1, r0, r3. A breadth-first walk would take both neighbours of N first
  // and give N, r1, r3, r0.
  EXPECT_EQ(order, (std::vector<GameObject*>{&row[2]->gameObject(), &row[1]->gameObject(), &row[0]->gameObject(),
                                             &row[3]->gameObject()}));
}

TEST_F(Removal, RemovingTheOnlyBlockOfAGroupDestroysItAndMakesNone) {
  std::vector<bs_Structure*> row = rowOfCubes(2);
  aimAtFace(row[1]->transform().position(), Vec3::up());
  remove();
  ASSERT_EQ(groups().size(), 1u);
  // Taken after the first removal, because that one already replaced the original group by a new
  // group of one block.
  Ref<bs_Group> last(groups().front());
  aimAtFace(row[0]->transform().position(), Vec3::up());
  remove();
  EXPECT_FALSE(last);
  EXPECT_TRUE(groups().empty());
  EXPECT_TRUE(blocks().empty());
}

TEST_F(Removal, RemoveGroupDestroysTheGroupOfThatNumber) {
  rowOfCubes(2);
  ASSERT_EQ(groups().size(), 1u);
  Ref<bs_Group> g(groups().front());
  // No group other than g exists, so this number matches nothing and the call must leave g alone.
  manager->removeGroup(g->ID + 1);
  t.step();
  EXPECT_TRUE(g);
  manager->removeGroup(g->ID);
  t.step();
  EXPECT_FALSE(g);
}

// A chain far longer than any recursion could follow on the call stack.
TEST(ConnectedPiece, ASnakeOfAHundredThousandBlocksIsWalkedWithoutRecursion) {
  TestWorld t;
  auto* group = t.spawn("Group").addComponent<bs_Group>();
  // Both faces along x are open, so neighbouring blocks of the snake face each other with
  // connectors.
  Connector faces;
  faces.addAsVec({-1, 0, 0});
  faces.addAsVec({1, 0, 0});
  constexpr int kLength = 100000;
  std::vector<bs_Structure*> snake;
  for (int i = 0; i < kLength; ++i) {
    GameObject& object = t.spawn("block", &group->gameObject());
    // Half a unit per block matches the cell size, so the block at index i sits in the group's
    // cell (i, 0, 0), under which it is entered below.
    object.transform().setLocalPosition({0.5f * static_cast<float>(i), 0, 0});
    auto* s = object.addComponent<bs_Structure>();
    s->parts.push_back({{0, 0, 0}, faces});
    s->group = group;
    // Status 0 marks a block that no flood has reached yet.
    s->status = 0;
    group->group_parts.put({i, 0, 0}, *s);
    snake.push_back(s);
  }
  snake.front()->status = 1;  // the split marks where each flood starts
  std::vector<bs_Structure*> piece;
  // The flood writes the number 1 into the status of the blocks it reaches and appends them to
  // piece. The caller has to mark the start beforehand, as done above.
  floodConnectedPiece(*group, *snake.front(), 1, piece);
  // The start block is not added to the piece, so 99999 of the 100000 blocks are listed.
  ASSERT_EQ(piece.size(), static_cast<std::size_t>(kLength - 1));
  EXPECT_EQ(piece.front(), snake[1]);
  EXPECT_EQ(piece.back(), snake.back());
  // The mark has travelled to the far end, so the last block was claimed by this flood and not
  // merely listed.
  EXPECT_EQ(snake.back()->status, 1);
}

// Blocks joined only through their own +x face, each turned half round in its group, so that
// their +x is the group's -x: the flood must follow every block's own axes, whatever the
// group's turn and scale.
struct TurnedChain {
  const char* name;
  Quat groupTurn;
  Vec3 groupScale;
};

void PrintTo(const TurnedChain& c, std::ostream* os) { *os << c.name; }

class ConnectedPieceInATurnedGroup : public ::testing::TestWithParam<TurnedChain> {};

TEST_P(ConnectedPieceInATurnedGroup, TheFloodFollowsEachBlocksOwnFaces) {
  TestWorld t;
  GameObject& groupObject = t.spawn("Group");
  // The position is off the origin as well, so that mixing world and group coordinates gives wrong
  // cells.
  groupObject.transform().setPositionAndRotation({3, 1, -2}, GetParam().groupTurn);
  groupObject.transform().setLocalScale(GetParam().groupScale);
  auto* group = groupObject.addComponent<bs_Group>();
  // A single open face makes the direction matter: block 0 reaches cell -1 along its own +x. A
  // flood that used the group's axes would look in the empty cell 1 and find nothing.
  Connector plusX;
  plusX.addAsVec({1, 0, 0});
  std::vector<bs_Structure*> chain;
  for (int i = 0; i < 4; ++i) {
    GameObject& object = t.spawn("block", &groupObject);
    object.transform().setLocalPositionAndRotation({-0.5f * static_cast<float>(i), 0, 0}, Quat::euler(0, 180, 0));
    auto* s = object.addComponent<bs_Structure>();
    s->parts.push_back({{0, 0, 0}, plusX});
    s->status = 0;
    // Checks the cell before relying on it: block 2 is at local x = -1, which is cell -2. The
    // group's turn and scale must not alter this, even where a scale of 2 doubles the distance in
    // the world.
    ASSERT_EQ(mutils::partToGroupPoint(*s, {0, 0, 0}, *group), (Vec3i{-i, 0, 0}));
    group->group_parts.put({-i, 0, 0}, *s);
    chain.push_back(s);
  }
  chain[0]->status = 1;
  std::vector<bs_Structure*> piece;
  floodConnectedPiece(*group, *chain[0], 1, piece);
  // The order follows the chain, and the start is left out as in the snake test.
  EXPECT_EQ(piece, (std::vector<bs_Structure*>{chain[1], chain[2], chain[3]}));
}

INSTANTIATE_TEST_SUITE_P(Groups, ConnectedPieceInATurnedGroup,
                         ::testing::Values(TurnedChain{"Upright", Quat::identity(), Vec3::one()},
                                           TurnedChain{"TurnedAQuarter", Quat::euler(0, 90, 0), Vec3::one()},
                                           TurnedChain{"ScaledUnevenly", Quat::identity(), Vec3{2, 1, 1}}),
                         [](const ::testing::TestParamInfo<TurnedChain>& info) { return info.param.name; });

// ---- the lift ----

using LiftRemoval = LiftFixture;

TEST_F(LiftRemoval, RemovingTheLiftReleasesItsConstructionAsFreeGroups) {
  hold("BlockCube");
  bs_Structure* base = cubeOnDeck(0.25f, 0.25f);
  ASSERT_NE(base, nullptr);
  Ref<GameObject> liftRef(lift);
  // Aims at a bare part of the deck, so that "Remove" takes the lift and not the cube.
  aimAtDeck(-0.75f, -0.75f);
  remove();
  EXPECT_FALSE(liftRef);
  ASSERT_EQ(groups().size(), 1u);
  const bs_Group& freed = *groups().front();
  EXPECT_EQ(freed.transform().parent(), nullptr);
  EXPECT_FALSE(freed._rb->isKinematic());
  // The cube lost its support with the lift, so the mark has to be cleared; a freed block that
  // stayed grounded would contradict its falling group.
  EXPECT_FALSE(base->grounded);
  expectGroupInvariants();
}

TEST_F(LiftRemoval, AnUngroundedUpperPieceFallsOffWhileThePieceOnTheLiftStays) {
  hold("BlockCube");
  bs_Structure* bottom = cubeOnDeck(0.25f, 0.25f);
  bs_Structure* middle = cubeAgainst(deckCell(0.25f, 0.25f), Vec3::up());
  bs_Structure* top = cubeAgainst(middle->transform().position(), Vec3::up());
  ASSERT_NE(top, nullptr);
  // Read before the removal, as the reference for how far the piece drops.
  const float topHeight = top->transform().position().y;

  // The middle cube's top and bottom are covered by its neighbours, so it is aimed at from the
  // side.
  aimAtFace(middle->transform().position(), Vec3::right());
  remove();
  t.step(25);

  ASSERT_TRUE(bottom->group && top->group);
  // The bottom cube still rests on the deck, so its new group goes back under the container and
  // stays kinematic. The top piece has no grounded block, so it is left without a parent and under
  // physics.
  EXPECT_EQ(bottom->group->transform().parent(), &container->transform());
  EXPECT_TRUE(bottom->group->_rb->isKinematic());
  EXPECT_EQ(top->group->transform().parent(), nullptr);
  EXPECT_FALSE(top->group->_rb->isKinematic());
  EXPECT_LT(top->transform().position().y, topHeight - 0.2f) << "the upper piece falls";
  expectGroupInvariants();
}

}  // namespace
}  // namespace gw::test
