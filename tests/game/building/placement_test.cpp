// Placing with "Use": on the ground, on a block, with the fit and the orientation the preview
// chose, on the lift, and the lift itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/physics/rigidbody.h"
#include "game/building/construction_container.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

using Placement = BuildFixture;

// A lone block on the ground stays outside the group machinery: it has no group and no Rigidbody
// until a second block is attached to it.
TEST_F(Placement, UseOnTheGroundPlacesAStandaloneGroundedBlock) {
  hold("BlockCube");
  bs_Structure* cube = cubeOnGround();
  ASSERT_NE(cube, nullptr);
  EXPECT_TRUE(cube->grounded);
  EXPECT_FALSE(cube->group);
  EXPECT_EQ(cube->gameObject().getComponentInChildren<Rigidbody>(), nullptr);
  EXPECT_TRUE(groups().empty());
  expectGroupInvariants();
}

TEST_F(Placement, BuildingOnAGroundBlockMakesTheFirstGroupPosedLikeItAndKinematic) {
  std::vector<bs_Structure*> row = rowOfCubes(3);
  ASSERT_EQ(groups().size(), 1u);
  bs_Group& g = *groups().front();
  for (bs_Structure* block : row) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->group.get(), &g);
  }
  // The group takes over the pose of the block that stood there first, so that block's cell
  // becomes the group's origin.
  EXPECT_TRUE(approximatelyEqual(g.transform().position(), kFirstCell));
  EXPECT_TRUE(approximatelyEqual(g.transform().rotation(), row[0]->transform().rotation()));
  EXPECT_TRUE(g._rb->isKinematic());
  EXPECT_FLOAT_EQ(g._rb->mass(), 4);
  // Cells are half a unit wide and counted in the group's own axes from the first cube at (0, 0,
  // 0), so the third cube of the row is at x = 2.
  EXPECT_EQ(g.group_parts.find({2, 0, 0}), row[2]);
  EXPECT_EQ(g.gameObject().name(), "Group" + std::to_string(g.ID));
  // Both ends of the range are allowed, and the object's name has to carry the same number.
  EXPECT_GE(g.ID, 1);
  EXPECT_LE(g.ID, 1999);
  expectGroupInvariants();
}

TEST_F(Placement, AFaceWithoutAConnectorTakesNothingWhileOneWithAConnectorDoes) {
  hold("BlockSlope");  // connectors on negY and posZ; the starting orientation turns +z onto +x
  ASSERT_NE(cubeOnGround(), nullptr);
  hold("BlockCube");
  // The slope's posZ connector now looks along the world's +x, which leaves its world +z side
  // without one. The cube would fit in any orientation, so a hidden preview here is down to the
  // slope.
  aimAtFace(kFirstCell, Vec3::forward());
  t.step(2);
  EXPECT_FALSE(previewShown());
  tap("Use");
  // The one block is the slope; the refused cube must not have been created.
  EXPECT_EQ(blocks().size(), 1u);

  aimAtFace(kFirstCell, Vec3::right());
  t.step(2);
  EXPECT_TRUE(previewShown());
  tap("Use");
  EXPECT_NE(blockAt(kFirstCell + Vec3{0.5f, 0, 0}), nullptr);
}

// Where the pivot of a held block lands: the block covers the target cell and extends away
// from the aimed surface, moved back a cell along every axis with an even number of cells.
// Every block is turned like the world.
struct FitCase {
  const char* record;
  bool onCubeFace;  // against the +z face of a ground cube, else on the ground
  // World position. BlockPillar is three cells high, so with its lowest cell centred at y = 0.25
  // its pivot, the middle cell, is at 0.75.
  Vec3 pivot;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase; failures then show the case as words instead of raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.record << (c.onCubeFace ? " on a cube's +z face" : " on the ground");
}

class Fit : public BuildFixture, public ::testing::WithParamInterface<FitCase> {};

// The orientation indices belong to the manager and not to the held block, so setting them once
// covers both the base cube and the block under test.
TEST_P(Fit, ThePivotLandsWhereTheBlockCoversTheTargetCell) {
  const FitCase& c = GetParam();
  turnLikeTheWorld();
  if (c.onCubeFace) {
    hold("BlockCube");
    ASSERT_NE(cubeOnGround(), nullptr);
  }
  hold(c.record);
  if (c.onCubeFace) {
    aimAtFace(kFirstCell, Vec3::forward());
  } else {
    aimAtGround(kFirstCell.x, kFirstCell.z);
  }
  use();
  bs_Structure* placed = blockAt(c.pivot);
  ASSERT_NE(placed, nullptr) << "nothing with its pivot at the expected cell";
  // Id may be a shorter part of the record name, hence a substring search instead of an equality.
  EXPECT_NE(std::string(c.record).find(placed->Id), std::string::npos) << "another block stands there";
  expectGroupInvariants();
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Fit,
    ::testing::Values(FitCase{"BlockCube", false, {0.25f, 0.25f, 0.25f}},
                      FitCase{"BlockCube", true, {0.25f, 0.25f, 0.75f}},
                      FitCase{"BlockBeam3", false, {0.25f, 0.25f, 0.25f}},
                      FitCase{"BlockPillar", false, {0.25f, 0.75f, 0.25f}},  // stands on the ground cell
                      FitCase{"BlockBeam2", false, {0.25f, 0.25f, -0.25f}},  // even along z: back a cell
                      FitCase{"BlockBeam2", true, {0.25f, 0.25f, 0.75f}}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
      // Test names must be unique and made of plain letters and digits. The index keeps them apart
      // even if two cases share record and surface, as in "BlockBeam2OnCubeFace5".
      return std::string(info.param.record) + (info.param.onCubeFace ? "OnCubeFace" : "OnGround") +
             std::to_string(info.index);
    });

TEST_F(Placement, TheBeamAgainstAPlusZFaceTakesTheThreeCellsInFrontOfIt) {
  turnLikeTheWorld();
  hold("BlockCube");
  bs_Structure* base = cubeOnGround();
  hold("BlockBeam3");
  aimAtFace(kFirstCell, Vec3::forward());
  use();
  bs_Group* g = base->group.get();
  ASSERT_NE(g, nullptr);
  // The beam covers the cells centred at z = 0.75, 1.25 and 1.75, and its pivot is the middle one.
  // Counted from the base cube at 0.25 these are the group's cells 1, 2 and 3.
  bs_Structure* beam = blockAt({0.25f, 0.25f, 1.25f});
  ASSERT_NE(beam, nullptr);
  for (int z : {1, 2, 3}) EXPECT_EQ(g->group_parts.find({0, 0, z}), beam) << "cell z " << z;
  // The map counts cells, not blocks: one for the cube and three for the beam.
  EXPECT_EQ(g->group_parts.size(), 4u);
}

// ---- the lift ----

using OnTheLift = LiftFixture;

TEST_F(OnTheLift, TheLiftStandsAQuarterAboveTheAimedGroundUnturned) {
  EXPECT_TRUE(approximatelyEqual(lift->transform().position(), {0.25f, 0.25f, 0.25f}));
  EXPECT_TRUE(approximatelyEqual(lift->transform().rotation(), Quat::identity()));
}

TEST_F(OnTheLift, PlacingASecondLiftRemovesTheFirst) {
  // The Ref turns false once the lift is destroyed, which a raw pointer could not tell.
  Ref<GameObject> first(lift);
  aimAtGround(10.25f, 10.25f);
  use();
  EXPECT_FALSE(first);
  ASSERT_TRUE(manager->liftInstance);
  EXPECT_TRUE(approximatelyEqual(manager->liftInstance->transform().position(), {10.25f, 0.25f, 10.25f}));
  EXPECT_EQ(live<ConstructionContainer>().size(), 1u);
}

TEST_F(OnTheLift, EveryBlockOnTheDeckJoinsTheLiftsKinematicRootGroup) {
  hold("BlockCube");
  bs_Structure* first = cubeOnDeck(0.25f, 0.25f);
  // The two cubes are two cells apart on both axes, so sharing a group can come from the lift
  // alone and not from contact.
  bs_Structure* apart = cubeOnDeck(-0.75f, -0.75f);  // not touching the first
  ASSERT_NE(first, nullptr);
  ASSERT_NE(apart, nullptr);
  ASSERT_EQ(groups().size(), 1u);
  bs_Group& root = *groups().front();
  // The link between group and container must hold in both directions, and in the transform
  // hierarchy as well.
  EXPECT_EQ(container->root.get(), &root);
  EXPECT_EQ(root.container.get(), container);
  EXPECT_EQ(root.transform().parent(), &container->transform());
  EXPECT_TRUE(root._rb->isKinematic());
  EXPECT_EQ(apart->group.get(), &root);
  EXPECT_TRUE(first->grounded && apart->grounded);
  expectGroupInvariants();
}

TEST_F(OnTheLift, ABlockOnABlockOfTheLiftStaysInItsContainer) {
  hold("BlockCube");
  bs_Structure* base = cubeOnDeck(0.25f, 0.25f);
  bs_Structure* top = cubeAgainst(deckCell(0.25f, 0.25f), Vec3::up());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->group.get(), base->group.get());
  // On the lift, grounded marks a block that rests on the deck itself; one carried by another
  // block shares the group but not the mark.
  EXPECT_FALSE(top->grounded);
  EXPECT_EQ(container->groupsInContainer().size(), 1u);
}

TEST_F(OnTheLift, TheLiftToolAimedAtTheLiftShowsNothingAndPlacesNothing) {
  aimAtDeck(0.25f, 0.25f);
  t.step(2);
  EXPECT_FALSE(previewShown());
  tap("Use");
  // An accepted placement would have replaced the instance, as it does when a second lift is
  // placed on free ground.
  EXPECT_EQ(manager->liftInstance.get(), lift);
}

}  // namespace
}  // namespace gw::test
