// The bearing paths of building, as a player reaches them: a held bearing mounted on a face, a
// block built against it hanging from it, removing that block and then the bearing.
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "game/mechanisms/bs_bearing.h"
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

}  // namespace
}  // namespace gw::test
