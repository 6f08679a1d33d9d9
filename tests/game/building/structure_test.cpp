/*
 * Checks the geometry queries of building blocks: which faces a connector holds, which part a cell
 * and normal select, how far a block reaches along a normal and which of its axes are even.
 * Connectors and bearing links are tested bare. The fixture adds a three-cell block whose parts
 * differ in their open faces, so that an answer points to one cell.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/building/bs_structure.h"
#include "game/building/connector.h"
#include "game/building/mutils.h"
#include "tests/support/test_world.h"

namespace {

using gw::Vec3;
using gw::Vec3i;
using ::testing::ElementsAre;

StructurePart part(Vec3i pos, Connector faces) { return StructurePart{pos, faces}; }

Connector faces(std::initializer_list<Vec3i> dirs) {
  Connector c;
  for (Vec3i d : dirs) c.addAsVec(d);
  return c;
}

TEST(Connector, FacesAreListedInTheFixedOrderAndTestedComponentByComponent) {
  // Added as +z, -x, +y but expected as -x, +y, +z, so the list cannot be following insertion
  // order.
  const Connector c = faces({{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}});
  EXPECT_THAT(c.asArray(), ElementsAre(Vec3i{-1, 0, 0}, Vec3i{0, 1, 0}, Vec3i{0, 0, 1}));
  EXPECT_TRUE(c.exist());
  EXPECT_FALSE(Connector{}.exist());
  EXPECT_TRUE(Connector{}.asArray().empty());

  const Connector onlyUp = faces({{0, 1, 0}});
  EXPECT_TRUE(onlyUp.existVec({1, 1, 0}));  // passes on its y component
  EXPECT_FALSE(onlyUp.existVec({1, 0, 0}));
  // A component matches at unit length: 2 on y does not count as the +y face.
  EXPECT_FALSE(onlyUp.existVec({0, 2, 0}));

  Connector first;
  first.addAsVec({1, -1, 0});  // x is tested first
  EXPECT_THAT(first.asArray(), ElementsAre(Vec3i{1, 0, 0}));
}

TEST(Connector, BearingLinksKeepTheOrderTheyWereMountedIn) {
  gw::test::TestWorld t;
  BearingLinks links;
  gw::GameObject& a = t.spawn("a");
  gw::GameObject& b = t.spawn("b");
  // +y goes in before -x, the reverse of the connector's fixed order, so finding +y at entry 0
  // shows that insertion order is kept.
  links.set({0, 1, 0}, &a);
  links.set({-1, 0, 0}, &b);
  EXPECT_EQ(links.entries()[0].first, (Vec3i{0, 1, 0}));
  EXPECT_EQ(links.find({-1, 0, 0}), &b);
  links.erase({0, 1, 0});
  EXPECT_FALSE(links.contains({0, 1, 0}));
  EXPECT_EQ(links.entries().size(), 1u);
}

struct StructureFixture : ::testing::Test {
  gw::test::TestWorld t;
  // A 1x1x3 block along z, its middle cell open only toward +x and -y.
  bs_Structure* longBlock = [this] {
    auto* s = t.spawn("long").addComponent<bs_Structure>();
    s->size = {1, 1, 3};
    s->parts = {part({0, 0, -1}, faces({{0, 0, -1}})), part({0, 0, 0}, faces({{1, 0, 0}, {0, -1, 0}})),
                part({0, 0, 1}, faces({{0, 0, 1}}))};
    return s;
  }();
};

TEST_F(StructureFixture, TrySelectFindsThePartWithAFaceTowardTheNormal) {
  // Start values that no result can have, so the test sees both outputs being written.
  int partID = 99;
  Vec3i dir{9, 9, 9};
  EXPECT_TRUE(longBlock->trySelect({0, 0, 0}, {0.9f, 0.1f, 0}, partID, dir));  // rounded to +x
  EXPECT_EQ(partID, 1);
  EXPECT_EQ(dir, (Vec3i{1, 0, 0}));

  // A miss writes both outputs too: -1 and the zero vector replace what the hit before left there.
  EXPECT_FALSE(longBlock->trySelect({0, 0, 0}, {0, 1, 0}, partID, dir));  // no face up
  EXPECT_EQ(partID, -1);
  EXPECT_EQ(dir, Vec3i::zero());

  EXPECT_TRUE(longBlock->trySelect({0, 0, 1}, {0, 0, 1}, partID, dir));
  EXPECT_EQ(partID, 2);
  EXPECT_FALSE(longBlock->trySelect({0, 0, 2}, {0, 0, 1}, partID, dir));  // not a cell of the block
}

TEST_F(StructureFixture, NormalBoundWalksThroughTheBlocksOwnCells) {
  EXPECT_EQ(longBlock->normalBound({0, 0, 1}), (Vec3i{0, 0, 1}));
  EXPECT_EQ(longBlock->normalBound({0, 0, -1}), (Vec3i{0, 0, -1}));
  // The block is one cell wide along x, so the walk ends where it began.
  EXPECT_EQ(longBlock->normalBound({1, 0, 0}), Vec3i::zero());

  // Cells that go on along the normal for as many steps as the truncated |size| allow: (0,0,0).
  auto* snake = t.spawn("snake").addComponent<bs_Structure>();
  snake->size = {1, 1, 1};
  snake->parts = {part({0, 0, 0}, {}), part({0, 0, 1}, {}), part({0, 0, 2}, {})};
  // The length of (1,1,1) is about 1.73 and truncates to 1, so the parts at z 1 and 2 do not move
  // the result off the origin.
  EXPECT_EQ(snake->normalBound({0, 0, 1}), Vec3i::zero());
}

TEST(Structure, CenterOffsetMarksEvenAxesAndIsEvenHandlesNegatives) {
  gw::test::TestWorld t;
  auto* s = t.spawn().addComponent<bs_Structure>();
  s->size = {2, 1, 4};
  // A flag for each axis, not half the size: 4 is even and gives 1, not 2, while the odd 1 gives
  // 0.
  EXPECT_EQ(s->centerOffset(), (Vec3{1, 0, 1}));
  EXPECT_TRUE(mutils::isEven(-2));
  // In C++ -3 % 2 is -1, so comparing the remainder with 1 would take -3 for even.
  EXPECT_FALSE(mutils::isEven(-3));
  EXPECT_TRUE(mutils::isEven(0));
}

}  // namespace
