// The hinge in the real physics world: free swing, continuous and angle drive, the snap back
// on linking, a crane of five bearings held for a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/support/mechanism_fixture.h"

namespace gw::test {
namespace {

constexpr int kStepsPerSecond = 50;

class BearingPhysics : public MechanismFixture {
 protected:
  // A column of four cubes with a bearing on the top cube's +x face (a horizontal axis) and a
  // three-cube arm built on it, reaching out along +z, clear of the ground when it hangs. It is
  // built held by a rotator's spring and then let go: unlinking snaps it back to as built, still.
  struct Arm {
    bs_Bearing* bearing;
    bs_Structure* hub;
    bs_Structure* tip;
  };
  Arm horizontalArm(Vec3 groundCell = kFirstCell) {
    bs_Bearing& bearing = mountBearing(column(groundCell, 4), Vec3::right());
    bs_Connection& holder = feed(bearing, ConnectTypes::Rotator);
    bs_Structure& hub = buildOn(bearing);
    bs_Structure& tip = against(against(hub, Vec3::forward()), Vec3::forward());
    EXPECT_FALSE(holder.TryConnect(*bearing.connect)) << "picking the pair again unlinks it";
    return {&bearing, &hub, &tip};
  }

  // A light wheel: one cube on a bearing on the top face of a cube on the ground (a vertical axis).
  bs_Bearing& wheel(Vec3 groundCell) {
    bs_Bearing& bearing = mountBearing(groundBlock(groundCell), Vec3::up());
    buildOn(bearing);
    return bearing;
  }

  // How far the tip has swung below the horizontal, seen from the pivot: 90 hangs straight down.
  static float tipDropDegrees(const Arm& arm) {
    const Vec3 d = arm.tip->transform().position() - arm.bearing->transform().position();
    return std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;
  }

  static bool hangingRotationIsAsBuilt(const bs_Bearing& bearing) {
    return approximatelyEqual(bearing.attached->group()->transform().rotation(),
                              bearing.group()->transform().rotation(), 1e-4f);
  }
};

TEST_F(BearingPhysics, AnUndrivenArmSwingsPastTheBottomAndSettlesHangingDown) {
  const Arm arm = horizontalArm();
  float furthest = 0;
  for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
    t.step();
    furthest = std::max(furthest, std::fabs(jointOf(*arm.bearing).angle()));
  }
  EXPECT_GT(furthest, 120) << "a free hinge swings on past hanging down";
  t.stepSeconds(300);
  EXPECT_GT(tipDropDegrees(arm), 85);
  EXPECT_NEAR(std::fabs(jointOf(*arm.bearing).angle()), 90, 5);
}

// Linked but never given input: angle mode with power 0 and target 0, so the spring holds the
// pose as built, whichever kind of drive block feeds it.
TEST_F(BearingPhysics, ALinkedBearingHoldsItsZeroAngleBeforeTheFirstInput) {
  float x = kFirstCell.x;
  for (ConnectTypes kind : {ConnectTypes::Motor, ConnectTypes::Rotator}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const Arm arm = horizontalArm({x += 5, kFirstCell.y, kFirstCell.z});
    feed(*arm.bearing, kind);
    t.stepSeconds(2);
    EXPECT_FALSE(arm.bearing->loop);
    EXPECT_NEAR(jointOf(*arm.bearing).angle(), 0, 1);
    EXPECT_LT(std::fabs(tipDropDegrees(arm)), 1);
  }
}

TEST_F(BearingPhysics, ContinuousDriveReachesPowerTimes500AndCoastsOnInputZero) {
  struct Case {
    bool inverse;
    float expected;
  };
  float x = kFirstCell.x;
  for (const Case c : {Case{false, 250}, Case{true, -250}}) {
    SCOPED_TRACE(c.inverse ? "inverse" : "forward");
    bs_Bearing& bearing = wheel({x += 5, kFirstCell.y, kFirstCell.z});
    feed(bearing, ConnectTypes::Motor);
    bearing.SetInverse(c.inverse);
    bearing.ApplyInput(1, 0.5f, 0);
    t.stepSeconds(1);
    EXPECT_NEAR(jointOf(bearing).velocity(), c.expected, 5);

    bearing.ApplyInput(0, 0.5f, 0);
    t.stepSeconds(1);
    const HingeJoint& joint = jointOf(bearing);
    EXPECT_TRUE(joint.useMotor());
    EXPECT_TRUE(joint.motor().freeSpin);
    EXPECT_EQ(joint.motor().targetVelocity, 0);
    EXPECT_GT(std::fabs(joint.velocity()), 0.8f * 250) << "coasts, does not brake";
    EXPECT_LT(std::fabs(joint.velocity()), 250);
  }
}

// Given 0, a motor's bearing coasts while it turns, but one at rest is held there: free at rest,
// a parked car's wheels picked up speed from the contacts and drove it off.
TEST_F(BearingPhysics, AMotorFedBearingAtRestOnInputZeroStaysAtRest) {
  bs_Bearing& bearing = wheel(kFirstCell);
  feed(bearing, ConnectTypes::Motor);
  bearing.ApplyInput(0, 0.5f, 0);
  t.stepSeconds(1);
  const HingeJoint& joint = jointOf(bearing);
  EXPECT_TRUE(joint.useMotor());
  EXPECT_FALSE(joint.motor().freeSpin) << "held";
  EXPECT_EQ(joint.motor().targetVelocity, 0);
  EXPECT_LT(std::fabs(joint.velocity()), 1);
}

TEST_F(BearingPhysics, AngleModeMovesTheTarget1Point4PerStepToHalfTheRangeHoldsItAndReturns) {
  const Arm arm = horizontalArm();
  bs_Bearing& bearing = *arm.bearing;
  feed(bearing, ConnectTypes::Rotator);
  bearing.ApplyInput(1, 0.5f, 90);
  t.step(10);
  EXPECT_NEAR(bearing.targetangle, 14, 1e-3f);
  t.step(30);
  EXPECT_FLOAT_EQ(bearing.targetangle, 45);
  t.stepSeconds(1);
  EXPECT_NEAR(jointOf(bearing).angle(), 45, 3) << "the spring holds the arm against gravity";

  bearing.ApplyInput(0, 0.5f, 90);
  float previous = bearing.targetangle;
  int steps = 0;
  while (bearing.targetangle != 0 && steps < 100) {
    t.step();
    ++steps;
    const float fell = previous - bearing.targetangle;
    if (bearing.targetangle != 0) {
      EXPECT_NEAR(fell, 1.4f, 1e-3f) << "step " << steps;
    }
    EXPECT_GE(bearing.targetangle, 0) << "never overshoots the centre";
    previous = bearing.targetangle;
  }
  EXPECT_EQ(steps, 31) << "45 down by 1.4 a step, set to 0 once within 2 of it";
  t.stepSeconds(1);
  EXPECT_NEAR(jointOf(bearing).angle(), 0, 3);
}

TEST_F(BearingPhysics, InverseTurnsTheAngleTargetTheOtherWay) {
  const Arm arm = horizontalArm();
  feed(*arm.bearing, ConnectTypes::Rotator);
  arm.bearing->SetInverse(true);
  arm.bearing->ApplyInput(1, 0.5f, 90);
  t.stepSeconds(2);
  EXPECT_FLOAT_EQ(arm.bearing->targetangle, -45);
  EXPECT_NEAR(jointOf(*arm.bearing).angle(), -45, 3);
}

TEST_F(BearingPhysics, LinkingAndUnlinkingStopBothGroupsAndSnapToTheAsBuiltRotation) {
  const Arm arm = horizontalArm();
  bs_Bearing& bearing = *arm.bearing;
  t.stepSeconds(0.4f);
  ASSERT_GT(std::fabs(jointOf(bearing).angle()), 20) << "swinging freely first";

  bs_Connection& motor = feed(bearing, ConnectTypes::Motor);
  EXPECT_TRUE(hangingRotationIsAsBuilt(bearing));
  EXPECT_EQ(arm.hub->group->_rb->angularVelocity(), Vec3::zero());
  EXPECT_EQ(arm.hub->group->_rb->velocity(), Vec3::zero());
  t.step();
  EXPECT_NEAR(jointOf(bearing).angle(), 0, 1);

  bearing.ApplyInput(1, 0.5f, 0);
  t.stepSeconds(0.3f);
  ASSERT_GT(std::fabs(jointOf(bearing).velocity()), 100) << "driven round";
  motor.Disconnect(*bearing.connect);
  EXPECT_TRUE(hangingRotationIsAsBuilt(bearing));
  EXPECT_EQ(arm.hub->group->_rb->angularVelocity(), Vec3::zero());
}

// A turret turning on a vertical bearing, carrying four arms hinged one on the next, each held
// as built by its spring against gravity and the turn.
TEST_F(BearingPhysics, ACraneOfFiveBearingsStaysTogetherAndSteadyForAMinute) {
  bs_Bearing& turret = mountBearing(groundBlock(), Vec3::up());
  bs_Structure* last = &buildOn(turret);
  std::vector<bs_Bearing*> arms;
  for (int i = 0; i < 4; ++i) {
    arms.push_back(&mountBearing(*last, Vec3::forward()));
    feed(*arms.back(), ConnectTypes::Rotator);  // its spring holds the arm as built while it grows
    last = &against(against(buildOn(*arms.back()), Vec3::right()), Vec3::right());
  }
  feed(turret, ConnectTypes::Motor);
  turret.ApplyInput(1, 0.2f, 0);
  for (bs_Bearing* arm : arms) arm->ApplyInput(0, 0.5f, 90);

  float worstGap = 0, worstAngle = 0;
  for (int second = 0; second < 60; ++second) {
    t.stepSeconds(1);
    for (bs_Bearing* b : arms) worstAngle = std::max(worstAngle, std::fabs(jointOf(*b).angle()));
    for (bs_Bearing* b : {&turret, arms[0], arms[1], arms[2], arms[3]}) {
      const float gap = distance(b->attached->group()->transform().position(), b->transform().position());
      ASSERT_TRUE(std::isfinite(gap)) << "second " << second;
      worstGap = std::max(worstGap, gap);
    }
  }
  EXPECT_LT(worstGap, 0.05f) << "every hanging group stays on its bearing";
  EXPECT_LT(worstAngle, 5) << "every arm stays close to its pose as built";
  EXPECT_NEAR(jointOf(turret).velocity(), 100, 10);
}

}  // namespace
}  // namespace gw::test
