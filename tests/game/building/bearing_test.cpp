// Bearings as a player builds with them: the joint and its zero angle, the drive-state look,
// containers, removing either side, and splits.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/render/mesh_renderer.h"
#include "game/building/construction_container.h"
#include "tests/game/support/mechanism_fixture.h"

namespace gw::test {
namespace {

// The material checks compare pointers, not contents, so they hold only while loading a path again
// yields the very object the renderer was given.
std::shared_ptr<Material> resource(const char* path) { return Resources::load<Material>(path); }

// Child 0 is the bearing's body and child 1 its indicator. The tests pick them by index, so the
// bearing's template must keep both in that order.
Renderer& rendererOfChild(const bs_Bearing& bearing, int child) {
  return *bearing.transform().getChild(child)->gameObject().getComponentInChildren<Renderer>(true);
}

// The hinge joins exactly the bearing's two current groups, from the hanging side.
void expectJoins(const bs_Bearing& bearing, const bs_Group& carrying, const bs_Group& hanging) {
  // Guards the dereferences below. A failed assertion returns from this helper only, so the
  // calling test still runs on.
  ASSERT_TRUE(bearing.joint);
  EXPECT_EQ(&bearing.joint->gameObject(), &hanging.gameObject());
  EXPECT_EQ(bearing.joint->connectedBody(), carrying._rb.get());
  // The hinge sits on the hanging group's object, where a replaced one may still be listed beside
  // its successor. Counting enabled hinges rather than all of them tells the two apart.
  int holding = 0;
  for (const HingeJoint* j : hanging.gameObject().getComponents<HingeJoint>()) holding += j->enabled();
  EXPECT_EQ(holding, 1) << "a replaced joint stops holding at once";
}

using BearingTest = MechanismFixture;

TEST_F(BearingTest, InitTypesTheTemplatesConnectionAndGivesTheBodyItsDefaultMaterial) {
  bs_Bearing& bearing = mountBearing(groundBlock(), Vec3::up());
  ASSERT_TRUE(bearing.connect);
  // Exactly one: initialising must type the connection the template brings and not add a second,
  // or links could end up on the wrong one.
  EXPECT_EQ(bearing.gameObject().getComponents<bs_Connection>().size(), 1u);
  EXPECT_EQ(bearing.connect->type, ConnectTypes::Bearing);
  EXPECT_EQ(bearing.connect->inputTypes, (std::vector{ConnectTypes::Motor, ConnectTypes::Rotator}));
  EXPECT_TRUE(bearing.connect->outputTypes.empty());
  EXPECT_EQ(rendererOfChild(bearing, 0).sharedMaterial(), resource("Materials/bdefault"));
  EXPECT_EQ(bearing.mode(), bs_Bearing::Mode::Free);
}

TEST_F(BearingTest, TheIndicatorShowsTheKindOfTheInput) {
  bs_Bearing& bearing = mountBearing(groundBlock(), Vec3::up());
  Renderer& indicator = rendererOfChild(bearing, 1);
  struct Case {
    ConnectTypes feeder;
    bs_Bearing::Mode mode;
    const char* material;
  };
  for (const Case& c : {Case{ConnectTypes::Motor, bs_Bearing::Mode::MotorDriven, "Materials/ctm_motor"},
                        Case{ConnectTypes::Rotator, bs_Bearing::Mode::RotatorDriven, "Materials/ctm_rotator"}}) {
    SCOPED_TRACE(c.material);
    bs_Connection& f = feed(bearing, c.feeder);
    EXPECT_EQ(bearing.mode(), c.mode);
    EXPECT_EQ(indicator.sharedMaterial(), resource(c.material));
    // Also resets the bearing for the next round, so the rotator case starts from Free and not
    // from the motor's look.
    EXPECT_FALSE(f.TryConnect(*bearing.connect)) << "picking the pair again unlinks it";
    EXPECT_EQ(bearing.mode(), bs_Bearing::Mode::Free);
    EXPECT_EQ(indicator.sharedMaterial(), resource("Materials/ctm_free"));
  }
  // Connect makes no check; a kind that drives no bearing leaves the look alone.
  connectionOf(placeApart("BlockSeat")).Connect(*bearing.connect);
  // The free look is what the last round's unlinking left behind; linking the seat must not
  // replace it.
  EXPECT_EQ(indicator.sharedMaterial(), resource("Materials/ctm_free"));
}

TEST_F(BearingTest, InverseMirrorsTheArrowOnBodyAndIndicator) {
  bs_Bearing& bearing = mountBearing(groundBlock(), Vec3::up());
  bearing.SwitchInverse();
  EXPECT_TRUE(bearing.inverse);
  // A horizontal scale of -1 flips the arrow texture, and both renderers must agree or body and
  // indicator would point opposite ways.
  for (int child : {0, 1}) EXPECT_EQ(rendererOfChild(bearing, child).drawnMaterial().mainTextureScale(), (Vec2{-1, 1}));
  bearing.SwitchInverse();
  EXPECT_FALSE(bearing.inverse);
  for (int child : {0, 1}) EXPECT_EQ(rendererOfChild(bearing, child).drawnMaterial().mainTextureScale(), (Vec2{1, 1}));
  // Setting is absolute where switching toggles: the second call must leave the bearing inverse,
  // while two switches would cancel out.
  bearing.SetInverse(true);
  bearing.SetInverse(true);
  EXPECT_TRUE(bearing.inverse);
}

TEST_F(BearingTest, ADriveInputThatIsNotANumberIsIgnoredWithALogLine) {
  bs_Bearing& bearing = mountBearing(groundBlock(), Vec3::up());
  // A valid input first gives the bad ones something to spoil: power 0.5, and a range of 90, which
  // selects angle mode. The range 0 in the calls below would turn loop on if any part of them were
  // taken over.
  bearing.ApplyInput(1, 0.5f, 90);
  LogCapture log;
  for (float bad : {std::nanf(""), INFINITY}) {
    bearing.ApplyInput(1, bad, 0);
    bearing.ApplyInput(bad, 0.5f, 0);
    bearing.ApplyInput(1, 0.5f, bad);
  }
  EXPECT_TRUE(log.contains("not a number"));
  EXPECT_EQ(bearing.power, 0.5f);
  EXPECT_FALSE(bearing.loop);
}

TEST_F(BearingTest, ABlockPlacedOnTheBearingIsHingedAtItsOriginAboutTheFaceNormal) {
  bs_Bearing& bearing = mountBearing(groundBlock(), Vec3::right());
  bs_Structure& hub = buildOn(bearing);
  ASSERT_TRUE(bearing.group() && hub.group);
  bs_Group& carrying = *bearing.group();
  bs_Group& hanging = *hub.group;
  EXPECT_NE(&carrying, &hanging);
  expectJoins(bearing, carrying, hanging);
  EXPECT_EQ(bearing.attached.get(), hub.gameObject().getComponent<bs_Bearing_target>());
  EXPECT_EQ(bearing.attached->hinge_controller.get(), &bearing);
  EXPECT_EQ(bearing.attached->group(), &hanging);
  const HingeJoint& joint = *bearing.joint;
  // With automatic anchoring on, the joint would work out the connected anchor itself; here it has
  // to stay where the bearing put it.
  EXPECT_FALSE(joint.autoConfigureConnectedAnchor());
  EXPECT_EQ(joint.anchor(), Vec3::zero());
  // The connected anchor is in the carrying group's space and the axis in the hanging group's, so
  // each goes through its own group's transform before it is compared in world space.
  EXPECT_TRUE(approximatelyEqual(carrying.transform().transformPoint(joint.connectedAnchor()),
                                 bearing.transform().position(), 1e-5f));
  EXPECT_TRUE(approximatelyEqual(hanging.transform().transformDirection(joint.axis()), Vec3::right(), 1e-5f));
  // No drive block is linked, so neither motor nor spring may act and the hinge swings freely.
  EXPECT_FALSE(joint.useMotor());
  EXPECT_FALSE(joint.useSpring());
}

// Whatever the swing when the joint is made, its zero is the pose as built.
TEST_F(BearingTest, TheJointsZeroAngleIsThePoseAsBuiltEvenWhenRemadeWhileSwung) {
  hold("BlockCube");
  manager->normal_selector_idx = 2;  // up along +y
  manager->side_selector_idx = 0;    // forward along +x: turned a quarter about y
  bs_Structure& base = present(cubeOnGround(), "the turned base");
  ASSERT_TRUE(approximatelyEqual(base.transform().forward(), Vec3::right(), 1e-4f));
  bs_Bearing& bearing = mountBearing(base, Vec3::forward());
  bs_Structure& hub = buildOn(bearing);
  Transform& hanging = hub.group->transform();
  // Multiplying on the left turns the group about the bearing's axis in world space, on top of the
  // pose it already has.
  const Quat swung = Quat::angleAxis(35, bearing.transform().up()) * hanging.rotation();
  hanging.setRotation(swung);
  // The joint is made anew while the group stands 35 degrees off. A zero taken from the present
  // pose would read 0 here; one taken from the pose as built reads 35. The sign depends on the
  // axis, hence the absolute value.
  bearing.Reattach();
  EXPECT_NEAR(std::fabs(jointOf(bearing).angle()), 35, 0.01f);
  EXPECT_TRUE(approximatelyEqual(hanging.rotation(), swung, 1e-5f)) << "the group is left where it was";
  bearing.targetangle = 12;
  // A group change remakes the joint too, and drops the drive target from 12 to 0, while the swing
  // of 35 must still be measured from the same zero.
  bearing.GroupChanged();
  EXPECT_EQ(bearing.targetangle, 0);
  EXPECT_NEAR(std::fabs(jointOf(bearing).angle()), 35, 0.01f);
}

TEST_F(BearingTest, ABlockWithoutAGroupIsRefusedWithALogLine) {
  bs_Bearing& bearing = mountBearing(groundBlock(), Vec3::up());
  bs_Structure& loose = placeApart("BlockCube");  // alone on the ground: in no group
  ASSERT_FALSE(loose.group);
  LogCapture log;
  // The hinge would live on the hanging group's object, so a block in no group offers nothing to
  // put it on. The refusal must leave neither a target nor a joint behind.
  bearing.Attach(loose);
  EXPECT_TRUE(log.contains("no group"));
  EXPECT_FALSE(bearing.attached);
  EXPECT_FALSE(bearing.joint);
}

// The bearing stays when the attached block goes and takes the next block built on its face,
// also when both happen in one frame (the old target's end-of-frame teardown must not undo it).
TEST_F(BearingTest, RemovingTheAttachedBlockDropsTheJointAndTheFaceTakesANewBlock) {
  for (bool sameFrame : {false, true}) {
    SCOPED_TRACE(sameFrame ? "same frame" : "next frame");
    // The rounds build 4 units apart, so the second starts on clear ground.
    bs_Bearing& bearing = mountBearing(groundBlock({sameFrame ? 4.25f : 0.25f, 0.25f, 0.25f}), Vec3::up());
    const Vec3 hungCell = buildOn(bearing).transform().position();
    Ref<HingeJoint> oldJoint = bearing.joint;
    aimAtFace(hungCell, Vec3::up());
    if (sameFrame) {
      t.step(2);
      tap({"Remove", "Use"});  // the fresh aim passes the removed block and finds the bearing
    } else {
      remove();
      EXPECT_FALSE(bearing.attached);
      EXPECT_FALSE(bearing.joint);
      EXPECT_FALSE(oldJoint);
      // The aim is unchanged: with the block gone it reaches the bearing beneath, so the new block
      // lands in the same cell.
      use();
    }
    bs_Structure& second = present(blockAt(hungCell), "the second block on the bearing");
    EXPECT_EQ(bearing.attached.get(), second.gameObject().getComponent<bs_Bearing_target>());
    expectJoins(bearing, *bearing.group(), present(second.group.get(), "the second block's group"));
    expectGroupInvariants();
  }
}

TEST_F(BearingTest, RemovingABearingDetachesItsBlockAndUnlinksItsMotor) {
  bs_Structure& base = groundBlock();
  bs_Bearing& bearing = mountBearing(base, Vec3::up());
  bs_Structure& hub = buildOn(bearing);
  bs_Connection& motor = feed(bearing, ConnectTypes::Motor);
  Ref<HingeJoint> joint = bearing.joint;
  base.RemoveBearing(0, {0, 1, 0});  // as removal does; the block on it hides the face from aim
  t.step();
  EXPECT_FALSE(joint);
  // The block itself survives; only the component that tied it to the bearing goes.
  EXPECT_EQ(hub.gameObject().getComponent<bs_Bearing_target>(), nullptr);
  EXPECT_TRUE(motor.outputs.empty());
  EXPECT_FALSE(base.ContainsBearing(0, {0, 1, 0}));
}

TEST_F(BearingTest, RemovingTheCarryingBlockTakesItsBearingsWithIt) {
  bs_Structure& base = groundBlock();
  against(base, Vec3::left());  // the group outlives the carrier
  bs_Bearing& bearing = mountBearing(base, Vec3::up());
  bs_Structure& hub = buildOn(bearing);
  bs_Connection& motor = feed(bearing, ConnectTypes::Motor);
  // The hanging block covers the top face and the neighbour the left one, so the carrier is aimed
  // at from behind.
  aimAtFace(base.transform().position(), Vec3::back());
  remove();
  ASSERT_TRUE(hub.group);
  // The hinge is on the surviving group's object, so it does not vanish with the carrier and has
  // to be removed on its own.
  EXPECT_EQ(hub.group->gameObject().getComponent<HingeJoint>(), nullptr);
  EXPECT_EQ(hub.gameObject().getComponent<bs_Bearing_target>(), nullptr);
  EXPECT_TRUE(motor.outputs.empty());
  expectGroupInvariants();
}

// base =b1=> [h1 - m - c1] =b2=> [h2]: removing m leaves h1 hanging from b1 and c1 carrying b2,
// each in a group of its own.
TEST_F(BearingTest, AfterASplitTheJointsJoinTheNewGroupsOnBothSides) {
  bs_Bearing& b1 = mountBearing(groundBlock(), Vec3::up());
  bs_Structure& h1 = buildOn(b1);
  bs_Structure& m = against(h1, Vec3::right());
  bs_Structure& c1 = against(m, Vec3::right());
  bs_Bearing& b2 = mountBearing(c1, Vec3::up());
  bs_Structure& h2 = buildOn(b2);
  bs_Group& base = *b1.group();
  bs_Group& top = *h2.group;

  const float builtHeight = c1.transform().position().y;
  aimAtFace(m.transform().position(), Vec3::up());
  remove();
  ASSERT_TRUE(h1.group && c1.group);
  bs_Group& hanging = *h1.group;
  bs_Group& carrying = *c1.group;
  EXPECT_NE(&hanging, &carrying);
  // The split touches the two joints differently. For b1 the hanging side changed, so its joint
  // must sit on h1's group; for b2 the carrying side changed, so its joint stays on h2's group but
  // must connect to c1's body.
  expectJoins(b1, base, hanging);
  expectJoins(b2, carrying, top);
  EXPECT_EQ(b2.group(), &carrying);
  EXPECT_NEAR(jointOf(b1).angle(), 0, 1e-3f);
  EXPECT_NEAR(jointOf(b2).angle(), 0, 1e-3f);
  // Each list starts with the group itself, followed by what is hinged to it. With m gone the
  // chain is cut in two, so base no longer reaches c1's group or h2's.
  EXPECT_EQ(base.allRefs(), (std::vector<bs_Group*>{&base, &hanging}));
  EXPECT_EQ(carrying.allRefs(), (std::vector<bs_Group*>{&carrying, &top}));
  expectGroupInvariants();

  // The new groups start dynamic and fall free; each hinge holds on the way down.
  t.stepSeconds(1);
  // A hanging group's origin lies on its bearing, so this distance is the gap the hinge has let
  // open.
  EXPECT_LT(distance(hanging.transform().position(), b1.transform().position()), 0.02f);
  EXPECT_LT(distance(top.transform().position(), b2.transform().position()), 0.02f);
  // The piece was built one cell, 0.5, above the ground, so landing lowers it by about 0.5; asking
  // for 0.4 leaves some slack.
  EXPECT_LT(c1.transform().position().y, builtHeight - 0.4f) << "the carrying piece fell to the ground";
}

// A group hinged to one in a lift's construction joins that construction, frozen with it.
using BearingOnTheLift = LiftFixture;

TEST_F(BearingOnTheLift, AGroupHingedToAContainedGroupJoinsTheContainer) {
  hold("BlockCube");
  bs_Structure* base = cubeOnDeck(0.25f, 0.25f);
  ASSERT_NE(base, nullptr);
  const Vec3 baseCell = base->transform().position();
  hold("BlockBearing");
  aimAtFace(baseCell, Vec3::up());
  use();
  hold("BlockCube");
  bs_Structure* hub = cubeAgainst(baseCell, Vec3::up());
  ASSERT_TRUE(hub && hub->group && hub->gameObject().getComponent<bs_Bearing_target>());
  EXPECT_NE(hub->group.get(), base->group.get());
  // The hub was never placed on the deck itself: it gets the container through the hinge to the
  // base's group, though the two groups stay separate.
  EXPECT_EQ(hub->group->container.get(), container);
  EXPECT_EQ(hub->group->transform().parent(), &container->transform());
  // A kinematic body is not moved by forces or gravity, so the group follows its parent, the
  // container.
  EXPECT_TRUE(hub->group->_rb->isKinematic());
}

}  // namespace
}  // namespace gw::test
