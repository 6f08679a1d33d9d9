// A group collides through boxes merged from the cells of its blocks that fill their cells: the
// merging itself, the boxes kept right through building and splitting, and the look ray still
// naming the block on the cell it meets.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/building/cell_box_collider.h"
#include "game/building/cell_boxes.h"
#include "game/building/cell_check.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

// ---- merging cells ----

struct MergeCase {
  // Becomes part of the test's name through the lambda below, so it must be unique and made of
  // letters, digits and underscores.
  std::string name;
  std::vector<Vec3i> cells;
  std::size_t boxes;  // what greedy merging gives
};

// A layer at y = 0, width cells along x and depth along z, less the holes: slab(5, 5, {{2, 0, 2}})
// gives 24 cells.
std::vector<Vec3i> slab(int width, int depth, std::vector<Vec3i> holes = {}) {
  std::vector<Vec3i> cells;
  for (int z = 0; z < depth; ++z)
    for (int x = 0; x < width; ++x)
      if (std::find(holes.begin(), holes.end(), Vec3i{x, 0, z}) == holes.end()) cells.push_back({x, 0, z});
  return cells;
}

// GoogleTest finds this through the argument's namespace and names the case in a failure instead
// of dumping its bytes, so it must stay in the namespace of MergeCase.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergingCells : public ::testing::TestWithParam<MergeCase> {};

// The two checks need each other: one box per cell would also cover exactly, and the right number
// of boxes could still lie in the wrong places.
TEST_P(MergingCells, CoverExactlyTheCellsWithAsFewBoxesAsGreedyFinds) {
  const MergeCase& c = GetParam();
  const std::vector<CellBox> boxes = mergeCells(c.cells);
  EXPECT_TRUE(boxesCoverExactly(boxes, c.cells));
  EXPECT_EQ(boxes.size(), c.boxes);
}

// The hole leaves four boxes, for instance two strips of 5 by 2 and a 2 by 1 piece on each side of
// the hole. The cells 100000 apart would overwhelm a merge that visits the whole space between
// them.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MergingCells,
    ::testing::Values(
        MergeCase{"Nothing", {}, 0}, MergeCase{"OneCell", {{3, -2, 7}}, 1},
        MergeCase{"Row", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1},
        MergeCase{"LShape", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 2}, MergeCase{"Slab", slab(10, 10), 1},
        MergeCase{"SlabWithAHole", slab(5, 5, {{2, 0, 2}}), 4},
        MergeCase{"Cube", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}, 1},
        MergeCase{"FarApart", {{0, 0, 0}, {100000, 0, 0}, {0, 0, -100000}}, 3}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST(CoveringCells, RefusesBoxesThatOverlapMissOrReachBeyondTheCells) {
  const std::vector<Vec3i> row{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  // A box is given by its lowest and highest cell, both included, so these two hold 2 + 1 = 3
  // cells. The overlapping pair below holds 2 + 2 = 4 although together it reaches the same three.
  EXPECT_TRUE(boxesCoverExactly({{{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {2, 0, 0}}}, row));
  EXPECT_FALSE(boxesCoverExactly({{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}}, row)) << "overlapping";
  EXPECT_FALSE(boxesCoverExactly({{{0, 0, 0}, {1, 0, 0}}}, row)) << "missing a cell";
  EXPECT_FALSE(boxesCoverExactly({{{0, 0, 0}, {3, 0, 0}}}, row)) << "beyond the cells";
  EXPECT_FALSE(boxesCoverExactly({{{2, 0, 0}, {0, 0, 0}}}, row)) << "inside out";
}

// ---- groups of the catalogue's blocks ----

class MergedBoxes : public BuildFixture {
 protected:
  // The block the build ray names, aimed at the face of the cell centred at `cell`.
  bs_Structure* aimedBlock(Vec3 cell, Vec3 normal) {
    aimAtFace(cell, normal);
    RaycastHit hit;
    // The result is nullptr for a ray that meets nothing and also for one that meets something
    // other than a block, such as the ground.
    if (!manager->RCC(hit, GlobalConstants::buildLayer) || !hit.collider) return nullptr;
    return blockOfCollider(*hit.collider);
  }
};

TEST_F(MergedBoxes, ARowOfCubesCollidesAsOneBoxStandingInForEveryCube) {
  const std::vector<bs_Structure*> row = rowOfCubes(5);
  ASSERT_EQ(groups().size(), 1u);
  const bs_Group& group = *groups().front();
  for (const bs_Structure* cube : row) EXPECT_TRUE(cube->standsInBoxes());
  EXPECT_EQ(group.cellBoxes()->cellBoxes().size(), 1u);
  // The compound must hold the merged collider and nothing else; a cube's own collider left in it
  // would fill the same space twice. The const_cast only makes the pointer types match, as just
  // the addresses are compared.
  EXPECT_EQ(group._rb->compoundColliders(), std::vector<Collider*>{const_cast<CellBoxCollider*>(group.cellBoxes())});
  expectGroupInvariants();
}

TEST_F(MergedBoxes, TheLookRayNamesTheBlockOnTheCellItMeetsInsideAndAtTheEdges) {
  const std::vector<bs_Structure*> row = rowOfCubes(5);
  struct Aim {
    std::size_t block;
    Vec3 normal;
  };
  // The first three aims meet long faces inside the row, where one box spans the five cubes and
  // only the point of the hit can tell them apart. The others try the end faces and the top of the
  // end cubes, where a point on the border could fall into the wrong cell.
  for (const Aim aim : {Aim{2, Vec3::up()}, Aim{1, Vec3::forward()}, Aim{3, Vec3::back()}, Aim{0, Vec3::left()},
                        Aim{4, Vec3::right()}, Aim{0, Vec3::up()}, Aim{4, Vec3::up()}}) {
    const Vec3 cell = row[aim.block]->transform().position();
    EXPECT_EQ(aimedBlock(cell, aim.normal), row[aim.block])
        << "block " << aim.block << " from " << aim.normal.x << ", " << aim.normal.y << ", " << aim.normal.z;
  }
}

TEST_F(MergedBoxes, BuildingOnAnInnerFaceOfAMergedBoxPlacesTheCubeAgainstThatFace) {
  const std::vector<bs_Structure*> row = rowOfCubes(5);
  const Vec3 inner = row[2]->transform().position();
  bs_Structure* onTop = cubeAgainst(inner, Vec3::up());
  ASSERT_NE(onTop, nullptr);
  EXPECT_EQ(onTop->group.get(), row[2]->group.get());
  bs_Structure* beside = cubeAgainst(row[3]->transform().position(), Vec3::forward());
  ASSERT_NE(beside, nullptr);
  EXPECT_EQ(groups().size(), 1u);
  // The row stays one box, and the cubes on top of row[2] and beside row[3] share no line with
  // each other, so each adds a box of its own.
  EXPECT_EQ(groups().front()->cellBoxes()->cellBoxes().size(), 3u);
  expectGroupInvariants();
}

TEST_F(MergedBoxes, RemovingTheMiddleOfAMergedRowLeavesEachHalfItsOwnBoxes) {
  const std::vector<bs_Structure*> row = rowOfCubes(7);
  // Makes the halves unequal: three cubes and one on top on one side, three cubes on the other.
  cubeAgainst(row[1]->transform().position(), Vec3::up());
  // Copied before the removal, because row[3] must not be read once its block has been taken away.
  const Vec3 gap = row[3]->transform().position();
  aimAtFace(gap, Vec3::up());
  remove();
  const std::vector<bs_Group*> halves = groups();
  ASSERT_EQ(halves.size(), 2u);
  for (const bs_Group* half : halves) {
    EXPECT_GE(half->cellBoxes()->cellBoxes().size(), 1u);
    expectMassAndCompoundMatchBlocks(*half);
  }
  expectGroupInvariants();
  // The gap is open to the look ray at once: it meets the ground below.
  aimAtFace(gap, Vec3::up());
  RaycastHit hit;
  ASSERT_TRUE(manager->RCC(hit, GlobalConstants::buildLayer));
  EXPECT_EQ(blockOfCollider(*hit.collider), nullptr);
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  // The blocks either side of the gap still name themselves.
  EXPECT_EQ(aimedBlock(row[2]->transform().position(), Vec3::up()), row[2]);
  EXPECT_EQ(aimedBlock(row[4]->transform().position(), Vec3::up()), row[4]);
}

TEST_F(MergedBoxes, ShapedBlocksKeepTheirOwnColliders) {
  std::vector<bs_Structure*> row = rowOfCubes(2);
  // cubeAgainst places whatever is held, so after this it places a wheel.
  hold("BlockWheel");
  bs_Structure* wheel = cubeAgainst(row[1]->transform().position(), Vec3::up());
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(wheel->standsInBoxes());
  expectGroupInvariants();
}

// A dynamic slab of cubes dropped onto the ground comes to rest on it, level, and sleeps.
TEST_F(MergedBoxes, ASlabOfCubesOnTheGroundComesToRestOnItLevel) {
  const std::vector<bs_Structure*> row = rowOfCubes(6);
  std::vector<bs_Structure*> blocksOfSlab = row;
  // Row z goes against the forward face of row z - 1, which lies 0.5 * (z - 1) from the first;
  // five passes over six cubes bring the slab to 36.
  for (int z = 1; z < 6; ++z)
    for (const bs_Structure* edge : row)
      blocksOfSlab.push_back(cubeAgainst(edge->transform().position() + Vec3{0, 0, 0.5f * (z - 1)}, Vec3::forward()));
  ASSERT_EQ(groups().size(), 1u);
  bs_Group& slabGroup = *groups().front();
  EXPECT_EQ(slabGroup.cellBoxes()->cellBoxes().size(), 1u);
  // Lifted while still kinematic, so it stays up until Unground lets it drop the 0.3 units.
  slabGroup.transform().setPosition(slabGroup.transform().position() + Vec3{0, 0.3f, 0});
  slabGroup.Unground();
  t.step(200);
  EXPECT_TRUE(slabGroup._rb->isSleeping());
  // A cube is 0.5 high, so its centre rests at 0.25. Asking this of the blocks one by one also
  // shows that the slab is level.
  for (const bs_Structure* b : blocksOfSlab) EXPECT_NEAR(b->transform().position().y, 0.25f, 0.02f);
  expectGroupInvariants();
}

}  // namespace
}  // namespace gw::test
