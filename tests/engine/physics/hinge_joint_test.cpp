#include "engine/physics/hinge_joint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/scene/world.h"
#include "tests/engine/physics/physics_scene.h"

namespace gw {
namespace {

constexpr float kStep = 0.02f;

// A flat 1 x 0.2 x 1 slab on a vertical hinge: gravity never turns it, and its inertia about
// the axis is m / 6.
struct Wheel {
  GameObject* object;
  Rigidbody* body;
  HingeJoint* joint;
};

Wheel spawnWheel(test::TestWorld& t, float mass = 1, HingeJointDef def = {}) {
  GameObject& w = test::spawnBox(t, {0, 2, 0}, {1, 0.2f, 1}, mass);
  auto* body = w.getComponent<Rigidbody>();
  def.axis = Vec3::up();
  return {&w, body, w.addComponent<HingeJoint>(def)};
}

struct MotorCase {
  const char* name;
  JointMotor motor;
  float expectedVelocity;  // after one second
};

class HingeMotor : public ::testing::TestWithParam<MotorCase> {};

TEST_P(HingeMotor, DrivesTowardItsTargetWithItsForce) {
  test::TestWorld t;
  Wheel w = spawnWheel(t, 1, {.useMotor = true, .motor = GetParam().motor});
  w.body->setAngularDrag(0);
  t.stepSeconds(1);
  EXPECT_NEAR(w.joint->velocity(), GetParam().expectedVelocity, 0.5f);
  EXPECT_GT(w.joint->angle() * GetParam().expectedVelocity, 0);  // turns the way it spins
}

// Torque 1 on inertia 1/6 accelerates by 6 rad/s^2.
INSTANTIATE_TEST_SUITE_P(Targets, HingeMotor,
                         ::testing::Values(MotorCase{"Forward", {90, 100, false}, 90},
                                           MotorCase{"Backward", {-120, 100, false}, -120},
                                           MotorCase{"ForceLimited", {720, 1, false}, 6 * kRad2Deg},
                                           MotorCase{"FreeSpin", {90, 100, true}, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CoastCase {
  const char* name;
  bool freeSpin;
  float newTarget;
  float expectedVelocity;  // a second after the target drops from 360
};

class HingeFreeSpin : public ::testing::TestWithParam<CoastCase> {};

TEST_P(HingeFreeSpin, NeverBrakes) {
  test::TestWorld t;
  Wheel w = spawnWheel(t, 1, {.useMotor = true, .motor = {360, 50, GetParam().freeSpin}});
  w.body->setAngularDrag(0);
  t.stepSeconds(1);
  ASSERT_NEAR(w.joint->velocity(), 360, 0.5f);
  w.joint->setMotor({GetParam().newTarget, 50, GetParam().freeSpin});
  t.stepSeconds(1);
  EXPECT_NEAR(w.joint->velocity(), GetParam().expectedVelocity, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Targets, HingeFreeSpin,
                         ::testing::Values(CoastCase{"FreeToZero", true, 0, 360},
                                           CoastCase{"FreeToSlower", true, 100, 360},
                                           CoastCase{"FreeToFaster", true, 500, 500},
                                           CoastCase{"BrakingToZero", false, 0, 0},
                                           CoastCase{"BrakingToSlower", false, 100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// A car on the ground: a light box chassis (30) rocking on four wheels of mass 2, each on a
// free-spinning motor of 250 degrees per second with the chassis' mass x 200 as its torque, as
// the game drives them. The left wheels turn on the mirrored axis with the mirrored target, so
// all four roll one way. A motor that may only push is pumped up past its target by the rocking.
class LightChassis : public ::testing::Test {
 protected:
  static constexpr float kTarget = 250;
  static constexpr float kWheelRadius = 0.25f;

  LightChassis() {
    test::spawnGround(t);
    const float mass = 30;
    chassis = test::spawnBox(t, {0, 0.6f, 0}, {1, 0.5f, 2}, mass).getComponent<Rigidbody>();
    for (float side : {1.0f, -1.0f})
      for (float z : {-0.75f, 0.75f}) {
        GameObject& wheel = t.spawn("Wheel");
        wheel.transform().setPosition({0.65f * side, kWheelRadius, z});
        wheel.transform().setRotation(Quat::angleAxis(-90, Vec3::forward()));  // its y along +x
        wheel.addComponent<CylinderCollider>(CylinderColliderDef{.radius = kWheelRadius, .height = 0.25f});
        wheel.addComponent<Rigidbody>(RigidbodyDef{.mass = 2});
        joints.push_back(wheel.addComponent<HingeJoint>(
            HingeJointDef{.connectedBody = chassis,
                          .axis = Vec3::up() * side,
                          .useMotor = true,
                          .motor = {.targetVelocity = kTarget * side, .force = mass * 200, .freeSpin = true}}));
      }
  }

  // The furthest any wheel strays from its target over `steps` steps, as a share of it; `beforeStep`
  // may change the car first.
  float worstSpeedError(int steps, const std::function<void(int step)>& beforeStep = nullptr) {
    float worst = 0;
    for (int step = 0; step < steps; ++step) {
      if (beforeStep) beforeStep(step);
      t.step();
      for (const HingeJoint* joint : joints)
        worst = std::max(worst, std::fabs(joint->velocity() - joint->motor().targetVelocity) / kTarget);
    }
    return worst;
  }

  test::TestWorld t;
  Rigidbody* chassis = nullptr;
  std::vector<HingeJoint*> joints;
};

TEST_F(LightChassis, EveryWheelHoldsItsMotorsSpeed) {
  t.stepSeconds(1);  // up to speed
  EXPECT_LT(worstSpeedError(200), 0.03f);
  // Rolling, not spinning in place: the car goes at the wheels' rim speed.
  EXPECT_NEAR(chassis->velocity().length(), kTarget * kDeg2Rad * kWheelRadius, 0.1f);
}

// Each block moves the chassis' centre of mass; the hinges follow it without starting over, so
// no wheel falters on the step after (started over, one lost 6 %).
TEST_F(LightChassis, WheelsHoldTheirSpeedWhileBlocksAreBuiltOnTheChassis) {
  t.stepSeconds(1);
  const float worst = worstSpeedError(200, [&](int step) {
    if (step % 10 != 0) return;
    GameObject& block = t.spawn("Block", &chassis->gameObject());
    block.transform().setLocalPosition({0, 0.5f, -0.9f + 0.009f * static_cast<float>(step)});
    block.addComponent<BoxCollider>(BoxColliderDef{.size = Vec3::one() * 0.2f});
  });
  EXPECT_LT(worst, 0.005f);
}

// Implicit Euler of I w' = k (target - angle) - d w, the same scheme the spring row solves.
TEST(HingeJoint, SpringFollowsTheImplicitDampedOscillator) {
  test::TestWorld t;
  const float k = 10, d = 1, target = 30 * kDeg2Rad, inertia = 1.0f / 6;
  Wheel w = spawnWheel(t, 1, {.useSpring = true, .spring = {k, d, 30}});
  w.body->setAngularDrag(0);
  float angle = 0, speed = 0;
  for (int step = 1; step <= 40; ++step) {
    t.step(1);
    speed = (inertia * speed + kStep * k * (target - angle)) / (inertia + kStep * (k * kStep + d));
    angle += kStep * speed;
    ASSERT_NEAR(w.joint->angle(), angle * kRad2Deg, 0.01f) << "step " << step;
  }
}

struct SpringBody {
  const char* name;
  int blocks;  // along x from the hinge
  float mass;
};

class HingeSpring : public ::testing::TestWithParam<SpringBody> {};

// The game's bearings hold their angle with 15000 / 100. (A long arm swings about the target
// for many seconds with so little damping; HeavyArmOnALightHubStaysTogether covers it.)
TEST_P(HingeSpring, HoldsItsTargetAndReturnsToZero) {
  test::TestWorld t;
  GameObject& arm =
      test::spawnGroup(t, "Arm", {0, 5, 0}, GetParam().blocks, {test::kBlock, 0, 0}, {.mass = GetParam().mass});
  auto* joint =
      arm.addComponent<HingeJoint>(HingeJointDef{.axis = Vec3::up(), .useSpring = true, .spring = {15000, 100, 30}});
  t.stepSeconds(3);
  EXPECT_NEAR(joint->angle(), 30, 1.5f);
  joint->setSpring({15000, 100, 0});
  t.stepSeconds(3);
  EXPECT_NEAR(joint->angle(), 0, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, HingeSpring,
                         ::testing::Values(SpringBody{"LightWheel", 1, 0.3f}, SpringBody{"ShortArm", 6, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HingeJoint, AngleIsZeroAtTheCreationPoseWhateverTheBodiesTurnedBefore) {
  test::TestWorld t;
  GameObject& base = test::spawnBox(t, {0, 0, 0});
  base.getComponent<Rigidbody>()->setKinematic(true);
  base.transform().setRotation(Quat::euler(10, 20, 30));
  GameObject& arm = test::spawnBox(t, {0, 1, 0}, {2, 0.5f, 0.5f});
  arm.transform().setRotation(Quat::euler(40, 0, 70));
  auto* joint = arm.addComponent<HingeJoint>(HingeJointDef{.connectedBody = base.getComponent<Rigidbody>(),
                                                           .axis = Vec3::forward(),
                                                           .useSpring = true,
                                                           .spring = {15000, 100, 0}});
  EXPECT_NEAR(joint->angle(), 0, 1e-3f);
  t.stepSeconds(1);
  EXPECT_NEAR(joint->angle(), 0, 0.5f);
  EXPECT_TRUE(approximatelyEqual(arm.transform().rotation(), Quat::euler(40, 0, 70), 5e-3f));
}

// The bearing's set-up: turn the attached group like the carrying one, join them, pin the
// connected anchor, turn the group back. The hinge's zero is the pose as built.
TEST(HingeJoint, ZeroAngleIsThePoseTheJointWasMadeIn) {
  test::TestWorld t;
  GameObject& carrier = test::spawnBox(t, {0, 0, 0});
  carrier.getComponent<Rigidbody>()->setKinematic(true);
  GameObject& attached = test::spawnBox(t, {0, 1, 0});
  const Quat turned = Quat::angleAxis(25, Vec3::up());
  attached.transform().setRotation(turned);

  attached.transform().setRotation(carrier.transform().rotation());
  auto* joint = attached.addComponent<HingeJoint>();
  joint->setConnectedBody(carrier.getComponent<Rigidbody>());
  joint->setAutoConfigureConnectedAnchor(false);
  joint->setAxis(attached.transform().inverseTransformDirection(Vec3::up()));
  attached.transform().setRotation(turned);

  EXPECT_NEAR(joint->angle(), 25, 1e-3f);
  EXPECT_TRUE(approximatelyEqual(joint->connectedAnchor(), {0, 1, 0}, 1e-5f));
  joint->setUseSpring(true);
  joint->setSpring({15000, 100, 0});
  t.stepSeconds(1);
  EXPECT_NEAR(joint->angle(), 0, 0.5f);
  EXPECT_TRUE(approximatelyEqual(attached.transform().rotation(), Quat::identity(), 5e-3f));
  EXPECT_TRUE(approximatelyEqual(attached.transform().position(), {0, 1, 0}, 5e-3f));
}

// The pivot and the zero angle belong to the joint, not to the centre of mass.
TEST(HingeJoint, KeepsItsPivotAndZeroWhenTheBodysCentreOfMassMoves) {
  test::TestWorld t;
  GameObject& arm = test::spawnGroup(t, "Arm", {0, 5, 0}, 2, {test::kBlock, 0, 0});
  auto* joint =
      arm.addComponent<HingeJoint>(HingeJointDef{.axis = Vec3::up(), .useSpring = true, .spring = {15000, 100, 20}});
  t.stepSeconds(1);
  GameObject& extra = t.spawn("Extra", &arm);
  extra.transform().setLocalPosition({3, 0, 0});
  extra.addComponent<BoxCollider>(BoxColliderDef{.size = Vec3::one() * test::kBlock});
  t.stepSeconds(1);
  EXPECT_NEAR(joint->angle(), 20, 1);
  EXPECT_TRUE(approximatelyEqual(arm.transform().position(), {0, 5, 0}, 0.01f));
}

// A 40-block arm on a two-block hub turning on a fixed base: the iterative solver's worst case
// (a light body between a fixed and a heavy one). Over 30 s the joints must neither drift apart
// nor blow up. The arm hangs a cell above the base, so that its sag never touches it.
TEST(HingeJoint, HeavyArmOnALightHubStaysTogether) {
  test::TestWorld t;
  const Vec3 hubPosition{0, 5 + test::kBlock, 0};
  GameObject& base = test::spawnGroup(t, "Base", {0, 5, 0}, 1, {}, {.mass = 2, .isKinematic = true});
  GameObject& hub = test::spawnGroup(t, "Hub", hubPosition, 2, {0, test::kBlock, 0}, {.mass = 3});
  hub.addComponent<HingeJoint>(HingeJointDef{
      .connectedBody = base.getComponent<Rigidbody>(), .axis = Vec3::up(), .useMotor = true, .motor = {90, 600, true}});
  GameObject& arm = test::spawnGroup(t, "Arm", hubPosition + Vec3{test::kBlock, test::kBlock, 0}, 40,
                                     {test::kBlock, 0, 0}, {.mass = 41});
  auto* armJoint = arm.addComponent<HingeJoint>(HingeJointDef{.connectedBody = hub.getComponent<Rigidbody>(),
                                                              .axis = Vec3::forward(),
                                                              .useSpring = true,
                                                              .spring = {15000, 100, 0}});
  float worstGap = 0, worstHubDrift = 0;
  for (int step = 0; step < 1500; ++step) {
    t.step(1);
    worstGap = std::max(
        worstGap, distance(arm.transform().position(), hub.transform().transformPoint(armJoint->connectedAnchor())));
    worstHubDrift = std::max(worstHubDrift, distance(hub.transform().position(), hubPosition));
  }
  EXPECT_LT(worstGap, 0.1f);
  EXPECT_LT(worstHubDrift, 0.1f);
  EXPECT_LT(std::fabs(armJoint->angle()), 30);
}

enum class Removal { Joint, ConnectedBody, OwnBody, DisabledJoint };

std::string removalName(const ::testing::TestParamInfo<Removal>& info) {
  switch (info.param) {
    case Removal::Joint: return "Joint";
    case Removal::ConnectedBody: return "ConnectedBody";
    case Removal::OwnBody: return "OwnBody";
    case Removal::DisabledJoint: return "DisabledJoint";
  }
  return "";
}

class HingeRemoval : public ::testing::TestWithParam<Removal> {};

TEST_P(HingeRemoval, TakesTheConstraintAway) {
  test::TestWorld t;
  GameObject& base = test::spawnBox(t, {0, 5, 0});
  base.getComponent<Rigidbody>()->setKinematic(true);
  GameObject& hanging = test::spawnBox(t, {2, 5, 0});
  auto* joint = hanging.addComponent<HingeJoint>(
      HingeJointDef{.connectedBody = base.getComponent<Rigidbody>(), .anchor = {-1, 0, 0}, .axis = Vec3::forward()});
  t.stepSeconds(1);
  ASSERT_NEAR(distance(hanging.transform().position(), {1, 5, 0}), 1, 0.01f);  // swings on the hinge

  switch (GetParam()) {
    case Removal::Joint: destroy(joint); break;
    case Removal::ConnectedBody: destroy(&base); break;
    case Removal::OwnBody: destroy(hanging.getComponent<Rigidbody>()); break;
    case Removal::DisabledJoint: joint->setEnabled(false); break;
  }
  t.step(1);  // destruction takes effect at the end of the frame
  const float before = hanging.transform().position().y;
  t.stepSeconds(1);
  if (GetParam() == Removal::OwnBody) {
    EXPECT_EQ(hanging.transform().position().y, before);  // no body: nothing moves it any more
  } else {
    EXPECT_LT(hanging.transform().position().y, before - 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, HingeRemoval,
                         ::testing::Values(Removal::Joint, Removal::ConnectedBody, Removal::OwnBody,
                                           Removal::DisabledJoint),
                         removalName);

TEST(HingeJoint, DrivenHingeNeverFallsAsleep) {
  test::TestWorld t;
  Wheel slow = spawnWheel(t, 1, {.useMotor = true, .motor = {3, 10, false}});  // below the sleep speed
  GameObject& idle = test::spawnBox(t, {5, 2, 0});
  idle.getComponent<Rigidbody>()->setUseGravity(false);
  t.stepSeconds(4);
  EXPECT_FALSE(slow.body->isSleeping());
  EXPECT_NEAR(slow.joint->angle(), 12, 0.5f);
  EXPECT_TRUE(idle.getComponent<Rigidbody>()->isSleeping());
}

}  // namespace
}  // namespace gw
