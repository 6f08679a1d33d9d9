// Bearings as the building code uses them: mounting and removing on a block's faces, the joint
// and its zero angle, the drive-state look, containers, removing either side, and splits.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/render/mesh_renderer.h"
#include "game/building/construction_container.h"
#include "tests/game/mechanisms/mechanism_fixture.h"

namespace gw::test {
namespace {

// Material checks in these tests compare pointers, so they rely on Resources::load returning the
// same shared object for the same path.
std::shared_ptr<Material> resource(const char* path) { return Resources::load<Material>(path); }

// Child 0 of a bearing is its body and child 1 its indicator, so these tests depend on the
// template's child order. Inactive children are searched too, and a child without a renderer would
// crash here.
Renderer& rendererOfChild(const bs_Bearing& bearing, int child) {
  return *bearing.transform().getChild(child)->gameObject().getComponentInChildren<Renderer>(true);
}

// Adds to the mechanism fixture a stand-alone version of the group split and one check of a
// hinge's two ends, which the tests for attaching, replacing and splitting share.
class BearingTest : public MechanismFixture {
 protected:
  // The build manager's split, for the pieces it found: each piece moves to a new group at the
  // old group's pose, the removed block goes, and every new group hears "GroupChanged".
  std::vector<bs_Group*> removeAndSplit(bs_Structure& removed, const std::vector<std::vector<bs_Structure*>>& pieces) {
    // Taken before Remove, because the block leaves its group there and removed.group can't be
    // relied on afterwards.
    bs_Group& old = *removed.group;
    old.Remove(removed, true);
    std::vector<bs_Group*> made;
    for (const auto& piece : pieces) {
      bs_Group& g = group(old.transform().position(), 500 + static_cast<int>(made.size()));
      // The pose is complete before any block moves over, so blocks arrive in a frame equal to the
      // one they left and a hinge's zero angle can carry over.
      g.transform().setRotation(old.transform().rotation());
      for (bs_Structure* block : piece) old.Transfer(*block, g);
      made.push_back(&g);
    }
    destroy(&removed.gameObject());
    // Sent only once every piece has its blocks. A bearing that remakes its joint on this message
    // must find the final groups on both sides, not a half-finished split.
    for (bs_Group* g : made) g->gameObject().broadcastMessage("GroupChanged");
    return made;
  }

  // The hinge joins exactly the bearing's two current groups, from the hanging side.
  static void expectJoins(const bs_Bearing& bearing, const bs_Group& carrying, const bs_Group& hanging) {
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(bearing.joint);
    EXPECT_EQ(&bearing.joint->gameObject(), &hanging.gameObject());
    EXPECT_EQ(bearing.joint->connectedBody(), carrying._rb.get());
    int holding = 0;
    // Counts enabled joints and not all of them, since a replaced joint may stay on the object
    // until the end of the frame.
    for (const HingeJoint* j : hanging.gameObject().getComponents<HingeJoint>()) holding += j->enabled();
    EXPECT_EQ(holding, 1) << "a replaced joint stops holding at once";
  }
};

TEST_F(BearingTest, AttachBearingMountsTheTemplateOnTheFaceAndRegistersIt) {
  bs_Structure& beam = block({1, 1, 3}, {2, 0, 0});
  group({2, 0, 0}).Attach(beam, true);
  struct Case {
    int part;
    Vec3i dir;
    Vec3 localPosition;
  };
  // The parts lie 0.5 apart along z, at -0.5, 0 and 0.5, and the bearing sits 0.5 from its part's
  // centre along the face normal. Part 2 towards +z gives 0.5 + 0.5 = 1.0; part 0 towards -x gives
  // (-0.5, 0, -0.5).
  for (const Case& c : {Case{2, {0, 0, 1}, {0, 0, 1.0f}}, Case{0, {-1, 0, 0}, {-0.5f, 0, -0.5f}},
                        Case{1, {0, -1, 0}, {0, -0.5f, 0}}}) {
    SCOPED_TRACE(c.part);
    ASSERT_FALSE(beam.ContainsBearing(c.part, c.dir));
    GameObject* bearing = beam.AttachBearing(c.part, c.dir);
    ASSERT_NE(bearing, nullptr);
    EXPECT_TRUE(bearing->compareTag("Bearing"));
    EXPECT_EQ(bearing->transform().parent(), &beam.transform());
    EXPECT_TRUE(approximatelyEqual(bearing->transform().localPosition(), c.localPosition, 1e-5f));
    EXPECT_TRUE(approximatelyEqual(bearing->transform().up(), c.dir.toVec3(), 1e-5f));
    EXPECT_NE(bearing->getComponent<bs_Bearing>(), nullptr);
    EXPECT_TRUE(beam.ContainsBearing(c.part, c.dir));
    EXPECT_EQ(beam.GetAttachedBearingGO(c.part, c.dir), bearing);
    // The direction is part of the lookup: a bearing on one face leaves the opposite face of the
    // same part free.
    EXPECT_FALSE(beam.ContainsBearing(c.part, -c.dir));
  }

  // A Ref becomes empty when its object is destroyed, so it can show the object's end after the
  // beam has forgotten the bearing. The face is free at once, while the object is checked after
  // the next step.
  Ref<GameObject> removed(beam.GetAttachedBearingGO(0, {-1, 0, 0}));
  beam.RemoveBearing(0, {-1, 0, 0});
  EXPECT_FALSE(beam.ContainsBearing(0, {-1, 0, 0}));
  t.step();
  EXPECT_FALSE(removed);
  EXPECT_TRUE(beam.ContainsBearing(2, {0, 0, 1}));
}

TEST_F(BearingTest, APartIndexOutOfRangeHoldsNoBearing) {
  bs_Structure& cube = groundBlock();
  mountBearing(cube, {0, 1, 0});
  // The cube has the single part 0, so these are one below the range, one past its end and far
  // outside it. RemoveBearing returns nothing to check here; the last two expectations show that
  // it left the real bearing alone.
  for (int part : {-1, 1, 7}) {
    EXPECT_FALSE(cube.ContainsBearing(part, {0, 1, 0}));
    EXPECT_EQ(cube.GetAttachedBearingGO(part, {0, 1, 0}), nullptr);
    cube.RemoveBearing(part, {0, 1, 0});
  }
  LogCapture log;
  EXPECT_EQ(cube.AttachBearing(3, {0, 1, 0}), nullptr);
  EXPECT_TRUE(log.contains("no part 3"));
  EXPECT_TRUE(cube.ContainsBearing(0, {0, 1, 0}));
  EXPECT_EQ(cube.transform().childCount(), 2) << "its collider and the one bearing";
}

TEST_F(BearingTest, InitTypesTheTemplatesConnectionAndGivesTheBodyItsDefaultMaterial) {
  bs_Bearing& bearing = mountBearing(groundBlock(), {0, 1, 0});
  ASSERT_TRUE(bearing.connect);
  // Init must set up the connection the template already carries; adding another would make two
  // here.
  EXPECT_EQ(bearing.gameObject().getComponents<bs_Connection>().size(), 1u);
  EXPECT_EQ(bearing.connect->type, ConnectTypes::Bearing);
  EXPECT_EQ(bearing.connect->inputTypes, (std::vector{ConnectTypes::Motor, ConnectTypes::Rotator}));
  EXPECT_TRUE(bearing.connect->outputTypes.empty());
  EXPECT_EQ(rendererOfChild(bearing, 0).sharedMaterial(), resource("Materials/bdefault"));
  EXPECT_EQ(bearing.mode(), bs_Bearing::Mode::Free);
}

TEST_F(BearingTest, TheIndicatorShowsTheKindOfTheInput) {
  bs_Bearing& bearing = mountBearing(groundBlock(), {0, 1, 0});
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
    // Each round ends disconnected, so the next one starts from Free and the second material can't
    // be left over from the first.
    f.Disconnect(*bearing.connect);
    EXPECT_EQ(bearing.mode(), bs_Bearing::Mode::Free);
    EXPECT_EQ(indicator.sharedMaterial(), resource("Materials/ctm_free"));
  }
  // Connect makes no check; a kind that drives no bearing leaves the look alone.
  bs_Connection& seat = feeder(ConnectTypes::Seat);
  // A seat is in neither of the bearing's input types. The indicator still has the free material
  // from the last round, and that is what must remain.
  seat.type = ConnectTypes::Seat;
  seat.Connect(*bearing.connect);
  EXPECT_EQ(indicator.sharedMaterial(), resource("Materials/ctm_free"));
}

TEST_F(BearingTest, InverseMirrorsTheArrowOnBodyAndIndicator) {
  bs_Bearing& bearing = mountBearing(groundBlock(), {0, 1, 0});
  bearing.SwitchInverse();
  EXPECT_TRUE(bearing.inverse);
  for (int child : {0, 1}) EXPECT_EQ(rendererOfChild(bearing, child).drawnMaterial().mainTextureScale(), (Vec2{-1, 1}));
  bearing.SwitchInverse();
  EXPECT_FALSE(bearing.inverse);
  for (int child : {0, 1}) EXPECT_EQ(rendererOfChild(bearing, child).drawnMaterial().mainTextureScale(), (Vec2{1, 1}));
  bearing.SetInverse(true);
  // SetInverse sets a state where SwitchInverse flips it, so a second call with the same value
  // must change nothing.
  bearing.SetInverse(true);
  EXPECT_TRUE(bearing.inverse);
}

TEST_F(BearingTest, ADriveInputThatIsNotANumberIsIgnoredWithALogLine) {
  bs_Bearing& bearing = mountBearing(groundBlock(), {0, 1, 0});
  // A valid input first, so that the later check of power 0.5 shows the bad calls changed nothing.
  bearing.ApplyInput(1, 0.5f, 90);
  LogCapture log;
  // Infinity is refused like NaN, and each of the three arguments is bad once while the other two
  // are valid.
  for (float bad : {std::nanf(""), INFINITY}) {
    bearing.ApplyInput(1, bad, 0);
    bearing.ApplyInput(bad, 0.5f, 0);
    bearing.ApplyInput(1, 0.5f, bad);
  }
  EXPECT_TRUE(log.contains("not a number"));
  EXPECT_EQ(bearing.power, 0.5f);
  EXPECT_FALSE(bearing.loop);
}

TEST_F(BearingTest, AttachHingesTheNewGroupAtItsOriginAboutTheFaceNormal) {
  bs_Bearing& bearing = mountBearing(groundBlock({0, 0, 3}), {1, 0, 0});
  bs_Structure& hub = buildOn(bearing);
  bs_Group& carrying = *bearing.group();
  bs_Group& hanging = *hub.group;
  expectJoins(bearing, carrying, hanging);
  EXPECT_EQ(bearing.attached.get(), hub.gameObject().getComponent<bs_Bearing_target>());
  EXPECT_EQ(bearing.attached->hinge_controller.get(), &bearing);
  EXPECT_EQ(bearing.attached->group(), &hanging);
  const HingeJoint& joint = *bearing.joint;
  EXPECT_FALSE(joint.autoConfigureConnectedAnchor());
  EXPECT_EQ(joint.anchor(), Vec3::zero());
  // The connected anchor is in the carrying group's space and the other anchor is the hanging
  // group's own origin, so the two meet at the bearing's position in the world.
  EXPECT_TRUE(approximatelyEqual(carrying.transform().transformPoint(joint.connectedAnchor()),
                                 bearing.transform().position(), 1e-5f));
  // The axis is stored in the hanging group's space; turned into world space it is the normal of
  // the face the bearing was mounted on.
  EXPECT_TRUE(approximatelyEqual(hanging.transform().transformDirection(joint.axis()), Vec3::right(), 1e-5f));
  EXPECT_FALSE(joint.useMotor());
  EXPECT_FALSE(joint.useSpring());
}

// Whatever the swing when the joint is made, its zero is the pose as built.
TEST_F(BearingTest, TheJointsZeroAngleIsThePoseAsBuiltEvenWhenRemadeWhileSwung) {
  bs_Structure& base = groundBlock();
  // Turned by 30 degrees so that the bearing's axis differs from the world's x axis, and a mix-up
  // of local and world directions shows.
  base.transform().setRotation(Quat::euler(0, 30, 0));
  bs_Bearing& bearing = mountBearing(base, {1, 0, 0});
  bs_Structure& hub = buildOn(bearing);
  Transform& hanging = hub.group->transform();
  // Multiplied from the left, the 35 degrees turn the group in world space about the bearing's
  // current axis, as a real swing would.
  const Quat swung = Quat::angleAxis(35, bearing.transform().up()) * hanging.rotation();
  hanging.setRotation(swung);
  bearing.Reattach();
  // Only the size is compared, since the sign depends on which way the axis counts. An angle of 0
  // would mean that the swung pose had become the new zero.
  EXPECT_NEAR(std::fabs(jointOf(bearing).angle()), 35, 0.01f);
  EXPECT_TRUE(approximatelyEqual(hanging.rotation(), swung, 1e-5f)) << "the group is left where it was";
  bearing.targetangle = 12;
  bearing.GroupChanged();
  // Remaking the joint for a changed group clears the target angle but keeps the zero, so the
  // swing still reads 35.
  EXPECT_EQ(bearing.targetangle, 0);
  EXPECT_NEAR(std::fabs(jointOf(bearing).angle()), 35, 0.01f);
}

TEST_F(BearingTest, AGroupHingedToAContainedGroupJoinsTheContainer) {
  bs_Structure& base = groundBlock();
  bs_Bearing& bearing = mountBearing(base, {0, 1, 0});
  ConstructionContainer* container = ConstructionContainer::NewConstruction(nullptr);
  container->cAdd(*base.group);
  bs_Structure& hub = buildOn(bearing);
  // Only the base's group was added to the container; the new group gets its container, its parent
  // and its frozen body through the hinge.
  EXPECT_EQ(hub.group->container.get(), container);
  EXPECT_EQ(hub.group->transform().parent(), &container->transform());
  EXPECT_TRUE(hub.group->_rb->isKinematic());
}

TEST_F(BearingTest, ABlockOnABearingWithoutAGroupIsRefusedWithALogLine) {
  bs_Bearing& bearing = mountBearing(groundBlock(), {0, 1, 0});
  // The block is made but never put into a group, so there is no body that a joint could hang
  // from.
  bs_Structure& loose = block({1, 1, 1}, bearing.transform().position());
  LogCapture log;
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
    // The second round builds 4 units away, clear of what the first one left standing.
    bs_Bearing& bearing = mountBearing(groundBlock({sameFrame ? 4.0f : 0.0f, 0, 0}), {0, 1, 0});
    bs_Structure& first = buildOn(bearing);
    Ref<HingeJoint> oldJoint = bearing.joint;
    first.group->Remove(first, true);  // its only block: the group goes with it
    destroy(&first.gameObject());
    if (!sameFrame) {
      t.step();
      EXPECT_FALSE(bearing.attached);
      EXPECT_FALSE(bearing.joint);
      EXPECT_FALSE(oldJoint);
    }
    bs_Structure& second = buildOn(bearing);
    // Lets the old target's teardown run before the checks, so a teardown that cleared the new
    // link would be caught.
    t.step();
    EXPECT_EQ(bearing.attached.get(), second.gameObject().getComponent<bs_Bearing_target>());
    expectJoins(bearing, *bearing.group(), *second.group);
  }
}

TEST_F(BearingTest, RemovingABearingDetachesItsBlockAndUnlinksItsMotor) {
  bs_Structure& base = groundBlock();
  bs_Bearing& bearing = mountBearing(base, {0, 1, 0});
  bs_Structure& hub = buildOn(bearing);
  bs_Connection& motor = feed(bearing, ConnectTypes::Motor);
  Ref<HingeJoint> joint = bearing.joint;
  base.RemoveBearing(0, {0, 1, 0});
  t.step();
  EXPECT_FALSE(joint);
  // The block itself stays; it loses only the component that tied it to the bearing.
  EXPECT_EQ(hub.gameObject().getComponent<bs_Bearing_target>(), nullptr);
  EXPECT_TRUE(motor.outputs.empty());
  EXPECT_FALSE(base.ContainsBearing(0, {0, 1, 0}));
}

TEST_F(BearingTest, RemovingTheCarryingBlockTakesItsBearingsWithIt) {
  bs_Structure& base = groundBlock();
  bs_Bearing& bearing = mountBearing(base, {0, 1, 0});
  // A second block keeps the carrying group alive when the base goes. Without it the whole group
  // would disappear and the test would cover a different case.
  extend(base, {-0.5f, 0, 0});
  bs_Structure& hub = buildOn(bearing);
  bs_Connection& motor = feed(bearing, ConnectTypes::Motor);
  base.group->Remove(base, true);
  // Only the block is destroyed; the bearing is its child and goes with it, and that must also
  // free the hanging side and the motor.
  destroy(&base.gameObject());
  t.step();
  EXPECT_EQ(hub.group->gameObject().getComponent<HingeJoint>(), nullptr);
  EXPECT_EQ(hub.gameObject().getComponent<bs_Bearing_target>(), nullptr);
  EXPECT_TRUE(motor.outputs.empty());
}

// base =b1=> [h1 - m - c1] =b2=> [h2]: removing m leaves h1 hanging from b1 and c1 carrying b2,
// each in a group of its own.
TEST_F(BearingTest, AfterASplitTheJointsJoinTheNewGroupsOnBothSides) {
  bs_Bearing& b1 = mountBearing(groundBlock(), {0, 1, 0});
  bs_Structure& h1 = buildOn(b1);
  bs_Structure& m = extend(h1, {0.5f, 0, 0});
  // One unit from h1, this block touches only m at 0.5, so removing m leaves two separate pieces.
  bs_Structure& c1 = extend(h1, {1.0f, 0, 0});
  bs_Bearing& b2 = mountBearing(c1, {0, 1, 0});
  bs_Structure& h2 = buildOn(b2);
  // Both outer groups are noted before the split. It does not replace them, so the joints must
  // still lead to these same two afterwards.
  bs_Group& base = *b1.group();
  bs_Group& top = *h2.group;

  const std::vector<bs_Group*> pieces = removeAndSplit(m, {{&h1}, {&c1}});
  expectJoins(b1, base, *pieces[0]);
  expectJoins(b2, *pieces[1], top);
  EXPECT_EQ(b2.group(), pieces[1]);
  // The joints were remade for the new groups, yet the pose is still the one built, so both angles
  // stay at zero.
  EXPECT_NEAR(jointOf(b1).angle(), 0, 1e-3f);
  EXPECT_NEAR(jointOf(b2).angle(), 0, 1e-3f);
  // The list starts with the group asked and goes on over hinges. With m gone no path leads from
  // the base's side to the piece that carries b2, so each list has two groups.
  EXPECT_EQ(base.allRefs(), (std::vector<bs_Group*>{&base, pieces[0]}));
  EXPECT_EQ(pieces[1]->allRefs(), (std::vector<bs_Group*>{pieces[1], &top}));

  // The new groups start dynamic and fall free; each hinge holds on the way down.
  t.stepSeconds(1);
  // A hanging group's origin lies on its bearing, so this distance is how far the hinge has been
  // pulled open.
  EXPECT_LT(distance(pieces[0]->transform().position(), b1.transform().position()), 0.02f);
  EXPECT_LT(distance(top.transform().position(), b2.transform().position()), 0.02f);
  // Shows that the pieces really moved; with everything at rest the two distance checks above
  // would pass without testing the hinges.
  EXPECT_LT(c1.transform().position().y, -1) << "the carrying piece fell";
}

}  // namespace
}  // namespace gw::test
