// Mirror building as the player reaches it: "Mirror" aimed at a block lays the plane, and what is
// built or removed on one side is built or removed on the other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_preview.h"
#include "game/building/mirror_building.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

class Mirror : public BuildFixture {
 protected:
  // A row of five cubes along +x, and the plane laid across x through its middle one.
  std::vector<bs_Structure*> rowWithPlane() {
    // The cubes stand at x = 0.25, 0.75, 1.25, 1.75 and 2.25, so the plane goes through x = 1.25
    // and row[0] is the image of row[4].
    std::vector<bs_Structure*> row = rowOfCubes(5);
    toggleMirrorAt(row[2]->transform().position());
    EXPECT_EQ(manager->mirror.axis(), MirrorBuilding::Axis::X);
    return row;
  }
  void toggleMirrorAt(Vec3 cell) {
    aimAtFace(cell, Vec3::up());
    // The aim gets two frames to settle before the key is pressed, as the key acts on the block
    // aimed at.
    t.step(2);
    tap("Mirror");
  }
  // The x of a cell mirrored through the plane of rowWithPlane (the middle cube at x = 1.25).
  static Vec3 acrossX(Vec3 p) { return {2.5f - p.x, p.y, p.z}; }
};

TEST_F(Mirror, TheKeyCyclesAcrossXAcrossZAndOffAndNeedsABlockToStart) {
  LogCapture log;
  hold("BlockCube");
  // Bare ground is aimed at here, so the key finds no block to lay the plane through and the
  // mirror stays off.
  aimAtGround(3, 3);
  t.step(2);
  tap("Mirror");
  EXPECT_EQ(manager->mirror.axis(), MirrorBuilding::Axis::Off);
  EXPECT_TRUE(log.contains("needs a block"));

  std::vector<bs_Structure*> row = rowWithPlane();
  EXPECT_EQ(manager->mirror.planeGroup(), row[0]->group.get());
  tap("Mirror");
  EXPECT_EQ(manager->mirror.axis(), MirrorBuilding::Axis::Z);
  tap("Mirror");
  EXPECT_EQ(manager->mirror.axis(), MirrorBuilding::Axis::Off);
}

TEST_F(Mirror, PlacingAndRemovingOnOneSideDoesTheSameOnTheOtherAndUndoTakesBothBack) {
  std::vector<bs_Structure*> row = rowWithPlane();
  const Vec3 placed = row[4]->transform().position() + Vec3::up() * 0.5f;
  cubeAgainst(row[4]->transform().position(), Vec3::up());
  ASSERT_NE(blockAt(placed), nullptr);
  bs_Structure* image = blockAt(acrossX(placed));
  ASSERT_NE(image, nullptr) << "no mirror image";
  EXPECT_EQ(image->group.get(), row[0]->group.get());
  // Five in the row, the cube on row[4] and its image on row[0].
  EXPECT_EQ(blocks().size(), 7u);

  cubeAgainst(row[2]->transform().position(), Vec3::up());  // on the plane: once
  EXPECT_EQ(blocks().size(), 8u);

  aimAtFace(placed, Vec3::up());
  remove();
  EXPECT_EQ(blockAt(placed), nullptr);
  EXPECT_EQ(blockAt(acrossX(placed)), nullptr) << "the mirror image stays";
  expectGroupInvariants();

  tap("Undo");
  EXPECT_NE(blockAt(placed), nullptr);
  EXPECT_NE(blockAt(acrossX(placed)), nullptr) << "one undo puts back both";
  // The counts run 8 after the first undo, 7 after this one and 5 after the next, as a mirrored
  // pair is one step; the redo then brings back two at once.
  tap("Undo");  // the block on the plane
  tap("Undo");
  EXPECT_EQ(blocks().size(), 5u);
  tap("Redo");
  EXPECT_EQ(blocks().size(), 7u);
  expectGroupInvariants();
}

// The slope's image, across either axis, faces and stands as the reflection of the original.
TEST_F(Mirror, AnAsymmetricBlockIsMirroredByItsOrientation) {
  for (const MirrorBuilding::Axis axis : {MirrorBuilding::Axis::X, MirrorBuilding::Axis::Z}) {
    SCOPED_TRACE(axis == MirrorBuilding::Axis::X ? "across x" : "across z");
    std::vector<bs_Structure*> row = rowWithPlane();
    if (axis == MirrorBuilding::Axis::Z) tap("Mirror");
    ASSERT_EQ(manager->mirror.axis(), axis);
    hold("BlockSlope");
    manager->normal_selector_idx = 2;  // up +y
    manager->side_selector_idx = 0;    // forward +x
    aimAtFace(row[4]->transform().position(), axis == MirrorBuilding::Axis::X ? Vec3::up() : Vec3::forward());
    use();
    const Vec3 at =
        row[4]->transform().position() + (axis == MirrorBuilding::Axis::X ? Vec3::up() : Vec3::forward()) * 0.5f;
    bs_Structure* slope = blockAt(at);
    ASSERT_NE(slope, nullptr);
    bs_Structure* image = blockAt(manager->mirror.mirrorPoint(at));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Id, slope->Id);
    const Transform& a = slope->transform();
    const Transform& b = image->transform();
    EXPECT_TRUE(approximatelyEqual(b.forward(), manager->mirror.mirrorDirection(a.forward()), 1e-3f));
    EXPECT_TRUE(approximatelyEqual(b.up(), manager->mirror.mirrorDirection(a.up()), 1e-3f));
    expectGroupInvariants();
    tap("Mirror");
    if (axis == MirrorBuilding::Axis::X) tap("Mirror");
    ASSERT_EQ(manager->mirror.axis(), MirrorBuilding::Axis::Off);
    for (bs_Group* g : groups()) destroy(&g->gameObject());
    t.step();
  }
}

TEST_F(Mirror, AnImageThatWouldCollideIsLeftOutAndTheGhostTurnsRed) {
  std::vector<bs_Structure*> row = rowWithPlane();
  // Something stands where the image of a block on row[4] would go, outside the group.
  hold("BlockCube");
  // The block will go in at x = 2.25, one cell forward of the row, so its image belongs at x =
  // 0.25 in that same line, where this cube now stands.
  const Vec3 blocked = acrossX(row[4]->transform().position() + Vec3::forward() * 0.5f);
  cubeOnGround(blocked);
  ASSERT_NE(blockAt(blocked), nullptr);
  const std::size_t before = blocks().size();

  aimAtFace(row[4]->transform().position(), Vec3::forward());
  t.step(3);
  ASSERT_NE(manager->mirror.ghostObject(), nullptr);
  EXPECT_TRUE(manager->mirror.ghostObject()->activeSelf());
  EXPECT_FALSE(manager->mirror.ghostFits());

  LogCapture log;
  use();
  EXPECT_EQ(blocks().size(), before + 1) << "the block goes in, its image does not";
  EXPECT_TRUE(log.contains("collide"));
  expectGroupInvariants();

  // The image of a block in front of row[3] falls at x = 0.75, next to the obstacle and free, so
  // the ghost must change back.
  aimAtFace(row[3]->transform().position(), Vec3::forward());
  t.step(3);
  EXPECT_TRUE(manager->mirror.ghostFits());
}

// A picture of the scene shows what is built: the plane and the image's ghost are left out
// while it is drawn, and shown again after.
TEST_F(Mirror, APictureLeavesThePlaneAndTheGhostOut) {
  std::vector<bs_Structure*> row = rowWithPlane();
  aimAtFace(row[4]->transform().position(), Vec3::forward());
  t.step(3);
  const std::vector<GameObject*> guides = manager->mirror.guides();
  ASSERT_EQ(guides.size(), 2u);
  auto drawn = [&] {
    std::size_t count = 0;
    for (GameObject* guide : guides)
      for (const Renderer* renderer : guide->getComponentsInChildren<Renderer>()) count += renderer->enabled();
    return count;
  };
  const std::size_t shown = drawn();
  ASSERT_GT(shown, 0u);
  {
    const PreviewLeftOut picture;
    EXPECT_EQ(drawn(), 0u);
  }
  EXPECT_EQ(drawn(), shown);
}

TEST_F(Mirror, ABearingIsMirroredTurningTheOtherWay) {
  std::vector<bs_Structure*> row = rowWithPlane();
  hold("BlockBearing");
  aimAtFace(row[2]->transform().position(), Vec3::forward());
  use();
  auto bearings = [&] { return live<bs_Bearing>(); };
  // The plane runs through this bearing along its axis, so its image would be the same bearing on
  // the same face.
  EXPECT_EQ(bearings().size(), 1u) << "a bearing on the plane facing along it is mounted once";

  aimAtFace(row[4]->transform().position(), Vec3::right());
  use();
  ASSERT_EQ(bearings().size(), 3u);
  const bs_Bearing* image = nullptr;
  // Of the three bearings, the image is the one whose up axis points to -x: the right face of
  // row[4] reflects to the left face of row[0].
  for (const bs_Bearing* b : bearings())
    if (b->transform().up().x < -0.5f) image = b;
  ASSERT_NE(image, nullptr) << "no bearing facing -x";
  EXPECT_TRUE(row[0]->ContainsBearing(0, Vec3i{-1, 0, 0}));
  EXPECT_TRUE(image->inverse);
  EXPECT_FALSE(row[4]->GetAttachedBearingGO(0, Vec3i{1, 0, 0})->getComponent<bs_Bearing>()->inverse);

  // This time the removal starts from the image, and the original on row[4] must go with it,
  // leaving the bearing on the plane.
  aimAtFace(row[0]->transform().position(), Vec3::left());
  remove();
  t.step();
  EXPECT_EQ(bearings().size(), 1u) << "removing one side's bearing removes its image";
}

}  // namespace
}  // namespace gw::test
