// The bearing paths of building, as a player reaches them: a held bearing mounted on a face, a
// block built against it hanging from it, removing that block and then the bearing; and the
// block's bearing operations that placement and removal call.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/hinge_joint.h"
#include "engine/platform/log.h"
#include "game/building/bs_bearing.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

using BearingPaths = BuildFixture;

TEST_F(BearingPaths, ABlockBuiltOnAMountedBearingHangsFromItUntilItOrTheBearingIsRemoved) {
  bs_Structure* base = rowOfCubes(2).front();
  ASSERT_NE(base, nullptr);
  const Vec3i up{0, 1, 0};  // the row is turned like the world

  hold("BlockBearing");
  aimAtFace(kFirstCell, Vec3::up());
  use();
  ASSERT_TRUE(base->ContainsBearing(0, up));
  auto* bearing = base->GetAttachedBearingGO(0, up)->getComponent<bs_Bearing>();
  ASSERT_NE(bearing, nullptr);

  hold("BlockCube");
  aimAtFace(kFirstCell, Vec3::up());
  use();
  bs_Structure* hung = blockAt(kFirstCell + Vec3::up() * 0.5f);
  ASSERT_NE(hung, nullptr);
  ASSERT_TRUE(hung->group);
  EXPECT_NE(hung->group.get(), base->group.get());
  ASSERT_TRUE(bearing->attached);
  EXPECT_EQ(&bearing->attached->gameObject(), &hung->gameObject());
  ASSERT_TRUE(bearing->joint);
  EXPECT_EQ(bearing->joint->connectedBody(), base->group->_rb.get());
  expectGroupInvariants();

  aimAtFace(kFirstCell + Vec3::up() * 0.5f, Vec3::up());  // the hanging block's top
  remove();
  t.step();
  EXPECT_FALSE(bearing->joint);
  EXPECT_TRUE(base->ContainsBearing(0, up));  // the bearing stays on its face

  aimAtFace(kFirstCell, Vec3::up());
  remove();
  t.step();
  EXPECT_FALSE(base->ContainsBearing(0, up));
  expectGroupInvariants();
}

// A bearing sits at (its part's position + the face direction) x 0.5 in the block, turned so its
// up is the face direction.
TEST_F(BearingPaths, HeldBearingsMountOnTheAimedFacesOfABeamAndGoWhenRemoved) {
  hold("BlockBeam3");
  turnLikeTheWorld();  // the beam runs along z
  aimAtGround(kFirstCell.x, kFirstCell.z);
  use();
  ASSERT_EQ(blocks().size(), 1u);
  bs_Structure& beam = *blocks().front();
  auto partIndex = [&](Vec3i pos) {
    const auto at =
        std::find_if(beam.parts.begin(), beam.parts.end(), [&](const StructurePart& p) { return p.pos == pos; });
    EXPECT_NE(at, beam.parts.end()) << "no part at " << pos.x << " " << pos.y << " " << pos.z;
    return static_cast<int>(at - beam.parts.begin());
  };
  struct Case {
    Vec3i partPos, dir;
    Vec3 localPosition;
  };
  hold("BlockBearing");
  for (const Case& c : {Case{{0, 0, 1}, {0, 0, 1}, {0, 0, 1.0f}}, Case{{0, 0, -1}, {-1, 0, 0}, {-0.5f, 0, -0.5f}},
                        Case{{0, 0, 0}, {0, 1, 0}, {0, 0.5f, 0}}}) {
    SCOPED_TRACE(testing::Message() << "face " << c.dir.x << " " << c.dir.y << " " << c.dir.z);
    const int part = partIndex(c.partPos);
    ASSERT_FALSE(beam.ContainsBearing(part, c.dir));
    aimAtFace(beam.transform().transformPoint(c.partPos.toVec3() * 0.5f), c.dir.toVec3());
    use();
    ASSERT_TRUE(beam.ContainsBearing(part, c.dir));
    GameObject* bearing = beam.GetAttachedBearingGO(part, c.dir);
    ASSERT_NE(bearing, nullptr);
    EXPECT_TRUE(bearing->compareTag("Bearing"));
    EXPECT_EQ(bearing->transform().parent(), &beam.transform());
    EXPECT_TRUE(approximatelyEqual(bearing->transform().localPosition(), c.localPosition, 1e-5f));
    EXPECT_TRUE(approximatelyEqual(bearing->transform().up(), c.dir.toVec3(), 1e-5f));
    EXPECT_NE(bearing->getComponent<bs_Bearing>(), nullptr);
    EXPECT_FALSE(beam.ContainsBearing(part, -c.dir));
  }
  ASSERT_TRUE(beam.group) << "the beam got a group of its own for its first bearing";

  const int end = partIndex({0, 0, -1});
  Ref<GameObject> removed(beam.GetAttachedBearingGO(end, {-1, 0, 0}));
  aimAtFace(beam.transform().transformPoint(Vec3{0, 0, -0.5f}), Vec3::left());
  remove();
  EXPECT_FALSE(removed);
  EXPECT_FALSE(beam.ContainsBearing(end, {-1, 0, 0}));
  EXPECT_TRUE(beam.ContainsBearing(partIndex({0, 0, 1}), {0, 0, 1}));
  expectGroupInvariants();
}

TEST_F(BearingPaths, TheBearingOperationsAnswerNothingForAPartTheBlockLacks) {
  hold("BlockCube");
  bs_Structure* cube = cubeOnGround();
  ASSERT_NE(cube, nullptr);
  hold("BlockBearing");
  aimAtFace(kFirstCell, Vec3::up());
  use();
  const Vec3i up{0, 1, 0};
  ASSERT_TRUE(cube->ContainsBearing(0, up));
  const int children = cube->transform().childCount();
  for (int part : {-1, 1, 7}) {
    EXPECT_FALSE(cube->ContainsBearing(part, up));
    EXPECT_EQ(cube->GetAttachedBearingGO(part, up), nullptr);
    cube->RemoveBearing(part, up);
  }
  LogCapture log;
  EXPECT_EQ(cube->AttachBearing(3, up), nullptr);
  EXPECT_TRUE(log.contains("no part 3"));
  EXPECT_TRUE(cube->ContainsBearing(0, up));
  EXPECT_EQ(cube->transform().childCount(), children);
}

}  // namespace
}  // namespace gw::test
