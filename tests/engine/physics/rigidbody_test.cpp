#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "tests/engine/physics/physics_scene.h"

namespace gw {
namespace {

constexpr float kStep = 0.02f;
constexpr float kGravity = 9.81f;

TEST(Rigidbody, BoxFallsAndComesToRestOnStaticGround) {
  test::TestWorld t;
  test::spawnGround(t);
  GameObject& box = test::spawnBox(t, {0, 3, 0});
  auto* body = box.getComponent<Rigidbody>();
  t.stepSeconds(5);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.01f);
  EXPECT_LT(body->velocity().length(), 1e-3f);
  EXPECT_TRUE(body->isSleeping());
}

// Bullet integrates semi-implicitly: after n steps v = -g h n and y = y0 - g h^2 n (n + 1) / 2.
TEST(Rigidbody, FreeFallFollowsTheIntegratorsClosedForm) {
  test::TestWorld t;
  GameObject& box = test::spawnBox(t, {0, 100, 0});
  auto* body = box.getComponent<Rigidbody>();
  const int n = 25;
  t.step(n);
  EXPECT_NEAR(body->velocity().y, -kGravity * kStep * n, 1e-4f);
  EXPECT_NEAR(box.transform().position().y, 100 - kGravity * kStep * kStep * n * (n + 1) / 2, 1e-4f);
}

TEST(Rigidbody, KinematicBodyTurnedDynamicWakesAndFalls) {
  test::TestWorld t;
  GameObject& box = test::spawnBox(t, {0, 5, 0});
  auto* body = box.getComponent<Rigidbody>();
  body->setKinematic(true);
  t.stepSeconds(3);  // long enough for Bullet to put it to sleep
  ASSERT_FLOAT_EQ(box.transform().position().y, 5);

  body->setKinematic(false);
  EXPECT_FALSE(body->isSleeping());
  t.stepSeconds(0.5f);
  EXPECT_LT(box.transform().position().y, 4);
  EXPECT_LT(body->velocity().y, -4);
}

TEST(Rigidbody, DynamicBodyTurnedKinematicHoldsStill) {
  test::TestWorld t;
  GameObject& box = test::spawnBox(t, {0, 5, 0});
  auto* body = box.getComponent<Rigidbody>();
  t.stepSeconds(0.5f);
  body->setKinematic(true);
  const Vec3 held = box.transform().position();
  t.stepSeconds(1);
  EXPECT_EQ(box.transform().position(), held);
  EXPECT_EQ(body->velocity(), Vec3::zero());
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // after one step, for 10 N (or N s) on 2 kg
};

class RigidbodyForce : public ::testing::TestWithParam<ForceCase> {};

TEST_P(RigidbodyForce, ChangesVelocityByItsMode) {
  test::TestWorld t;
  GameObject& box = test::spawnBox(t, {0, 5, 0}, Vec3::one(), 2);
  auto* body = box.getComponent<Rigidbody>();
  body->setUseGravity(false);
  body->addForce({10, 0, 0}, GetParam().mode);
  t.step(1);
  EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-5f);
  t.step(1);  // forces last one step only
  EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForce,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 * kStep / 2},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A unit box of 1 kg has inertia 1/6 about each axis: an impulse J at r from the centre gives
// v = J / m and w = 6 (r x J).
TEST(Rigidbody, ImpulseAtAPointPushesAndSpins) {
  test::TestWorld t;
  GameObject& box = test::spawnBox(t, {0, 5, 0});
  auto* body = box.getComponent<Rigidbody>();
  body->setUseGravity(false);
  body->setAngularDrag(0);
  body->addForceAtPosition({0, 0, 1}, {1, 5, 0}, ForceMode::Impulse);
  t.step(1);
  EXPECT_TRUE(approximatelyEqual(body->velocity(), {0, 0, 1}, 1e-4f));
  EXPECT_TRUE(approximatelyEqual(body->angularVelocity(), {0, -6, 0}, 1e-3f));
}

TEST(Rigidbody, FrozenRotationIgnoresOffCentreImpulses) {
  test::TestWorld t;
  GameObject& capsule = test::spawnBox(t, {0, 5, 0});
  auto* body = capsule.getComponent<Rigidbody>();
  body->setUseGravity(false);
  body->setFreezeRotation(true);
  body->addForceAtPosition({0, 0, 1}, {1, 5, 0}, ForceMode::Impulse);
  t.stepSeconds(1);
  EXPECT_EQ(body->angularVelocity(), Vec3::zero());
  EXPECT_TRUE(approximatelyEqual(capsule.transform().rotation(), Quat::identity()));
  EXPECT_NEAR(capsule.transform().position().z, 1, 0.03f);
}

// Children of different volume: a 0.5 block at x = 0 and a unit block at x = 2 put the centre
// of mass at 8/9 of the way, and the body spins about that point, its origin circling it.
TEST(Rigidbody, BodyWithChildCollidersRotatesAboutTheRecomputedCentreOfMass) {
  test::TestWorld t;
  GameObject& group = test::spawnGroup(t, "Group", {0, 5, 0}, 1, {}, {.useGravity = false, .angularDrag = 0});
  GameObject& big = t.spawn("Big", &group);
  big.transform().setLocalPosition({2, 0, 0});
  big.addComponent<BoxCollider>();
  auto* body = group.getComponent<Rigidbody>();
  const float expected = 2 * 8.0f / 9.0f;
  ASSERT_TRUE(approximatelyEqual(body->centerOfMass(), {expected, 0, 0}, 1e-4f));

  body->setAngularVelocity({0, 2, 0});
  t.stepSeconds(1);
  EXPECT_TRUE(approximatelyEqual(body->worldCenterOfMass(), {expected, 5, 0}, 1e-3f));
  EXPECT_NEAR(distance(group.transform().position(), body->worldCenterOfMass()), expected, 1e-3f);
  EXPECT_GT(distance(group.transform().position(), {0, 5, 0}), 1);
}

// Three blocks in a row along x: centre at the middle block; moments m (a^2 + b^2) / 12 about the
// row and the parallel-axis sum across it.
TEST(Rigidbody, ExplicitMassPropertiesLastUntilReset) {
  test::TestWorld t;
  GameObject& group = test::spawnGroup(t, "Group", {0, 5, 0}, 3, {test::kBlock, 0, 0}, {.mass = 3});
  auto* body = group.getComponent<Rigidbody>();
  ASSERT_TRUE(approximatelyEqual(body->centerOfMass(), {0.5f, 0, 0}, 1e-4f));
  const float alongRow = 3 * (0.25f + 0.25f) / 12, acrossRow = alongRow + 2 * test::kBlock * test::kBlock;
  ASSERT_NEAR(body->inertiaTensor().x, alongRow, 1e-4f);
  ASSERT_NEAR(body->inertiaTensor().y, acrossRow, 1e-4f);

  body->setCenterOfMass({0, 0, 0});
  body->setInertiaTensor({2, 2, 2});
  t.spawn("Block3", &group).addComponent<BoxCollider>(BoxColliderDef{.size = Vec3::one() * test::kBlock});
  EXPECT_EQ(body->centerOfMass(), Vec3::zero());
  EXPECT_EQ(body->inertiaTensor(), (Vec3{2, 2, 2}));

  body->resetCenterOfMass();
  body->resetInertiaTensor();
  EXPECT_TRUE(approximatelyEqual(body->centerOfMass(), {0.375f, 0, 0}, 1e-4f));  // the new block sits at 0
  EXPECT_NEAR(body->inertiaTensor().x, alongRow, 1e-4f);
}

TEST(Rigidbody, MassThatIsNotPositiveIsRaisedWithAWarning) {
  test::TestWorld t;
  LogCapture log;
  GameObject& box = test::spawnBox(t, {0, 5, 0});
  auto* body = box.getComponent<Rigidbody>();
  for (float mass : {0.0f, -3.0f, NAN}) {
    log.clear();
    body->setMass(mass);
    EXPECT_EQ(body->mass(), Rigidbody::kMinMass);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
  }
  t.step(1);
  EXPECT_TRUE(std::isfinite(box.transform().position().y));
}

TEST(Rigidbody, NonFiniteInputFromCodeIsRefusedWithOneWarningEach) {
  test::TestWorld t;
  LogCapture log;
  GameObject& box = test::spawnBox(t, {0, 5, 0});
  auto* body = box.getComponent<Rigidbody>();
  body->setUseGravity(false);
  body->addForce({NAN, 0, 0});
  body->addForceAtPosition({1, 0, 0}, {INFINITY, 0, 0}, ForceMode::Impulse);
  body->setVelocity({0, -INFINITY, 0});
  body->setAngularVelocity({NAN, NAN, NAN});
  EXPECT_EQ(log.count(LogLevel::Warning), 4u);

  box.transform().setPosition({NAN, 0, 0});
  t.step(2);
  EXPECT_EQ(log.count(LogLevel::Warning), 5u);
  EXPECT_EQ(body->velocity(), Vec3::zero());
  EXPECT_EQ(box.transform().position(), (Vec3{0, 5, 0}));  // the body kept its pose and wrote it back
}

// Two forces at the edge of the float range sum to infinity inside the step.
TEST(Rigidbody, BodyThatBlowsUpIsPutToSleepAtItsLastGoodPose) {
  test::TestWorld t;
  LogCapture log;
  GameObject& box = test::spawnBox(t, {0, 5, 0});
  auto* body = box.getComponent<Rigidbody>();
  t.step(1);
  const Vec3 before = box.transform().position();
  body->addForce({FLT_MAX, 0, 0});
  body->addForce({FLT_MAX, 0, 0});
  t.step(1);
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_TRUE(body->isSleeping());
  EXPECT_EQ(box.transform().position(), before);
  EXPECT_EQ(body->velocity(), Vec3::zero());
}

}  // namespace
}  // namespace gw
