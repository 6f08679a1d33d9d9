/*
 * Checks what physics queries report and how they agree with the simulated scene. Each test builds
 * a small scene in its own world, usually with boxes on an axis so that the expected distances
 * follow from half their size, then compares the hit record or the list of colliders. Rays, sphere
 * sweeps, line casts and box overlaps are covered, as are layer masks, starts inside a shape, bad
 * arguments, poses changed by code and objects kept over a scene load.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "tests/engine/physics/physics_scene.h"

namespace gw {
namespace {

TEST(PhysicsQuery, RaycastReportsTheNearestHit) {
  test::TestWorld t;
  // Mass 0 gives a box without a body, so the hit must name a collider but no rigidbody. Its near
  // face is at 5 - 0.5 = 4.5.
  GameObject& near = test::spawnBox(t, {0, 0, 5}, Vec3::one(), 0);
  test::spawnBox(t, {0, 0, 9}, Vec3::one(), 0);
  GameObject& body = test::spawnBox(t, {0, 0, -7});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vec3::forward(), hit));
  EXPECT_EQ(&hit.collider->gameObject(), &near);
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_TRUE(approximatelyEqual(hit.point, {0, 0, 4.5f}, 1e-4f));
  EXPECT_TRUE(approximatelyEqual(hit.normal, Vec3::back(), 1e-4f));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

  // The distance is in world units, not multiples of the direction: the face at z = -6.5 must read
  // 6.5 although the direction has length 3.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vec3::back() * 3, hit));  // any length of direction
  EXPECT_EQ(hit.rigidbody.get(), body.getComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
}

TEST(PhysicsQuery, MissLeavesTheHitRecordEmpty) {
  test::TestWorld t;
  test::spawnBox(t, {0, 0, 5}, Vec3::one(), 0);
  RaycastHit hit;
  // Fills the record first, so that the miss below has old values to clear.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vec3::forward(), hit));
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, Vec3::forward(), hit, 4));  // too short
  EXPECT_FALSE(hit.collider);
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_EQ(hit.point, Vec3::zero());
  EXPECT_EQ(hit.normal, Vec3::zero());
  EXPECT_EQ(hit.distance, 0);
  // A zero direction counts as a miss.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, Vec3::zero(), hit));
}

// The look ray often runs along the seam between two blocks of a group.
TEST(PhysicsQuery, RaysAlongTheSeamsOfACompoundHitItsTopExactly) {
  test::TestWorld t;
  test::spawnGroup(t, "Group", {0, 0, 0}, 3, {test::kBlock, 0, 0}, {.isKinematic = true});
  RaycastHit hit;
  // The blocks are centred at x = 0, 0.5 and 1 with edge 0.5, so their seams lie at 0.25 and 0.75.
  // The samples fall on a seam or just beside it, where a ray could slip through or report a side
  // face's normal.
  for (float x : {0.25f, 0.2501f, 0.2493f, 0.757f, 0.75f}) {
    ASSERT_TRUE(Physics::raycast({x, 10, 0.1f}, Vec3::down(), hit)) << "x " << x;
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-5f) << "x " << x;
    EXPECT_TRUE(approximatelyEqual(hit.normal, Vec3::up(), 1e-5f)) << "x " << x;
  }
}

TEST(PhysicsQuery, RayStartingInsideAColliderDoesNotHitIt) {
  test::TestWorld t;
  test::spawnBox(t, {0, 0, 0}, Vec3::one() * 2, 0);
  GameObject& beyond = test::spawnBox(t, {0, 0, 5}, Vec3::one(), 0);
  RaycastHit hit;
  // The start is the centre of a box reaching from -1 to 1, so the ray leaves through its far face
  // without a hit.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vec3::forward(), hit));
  EXPECT_EQ(&hit.collider->gameObject(), &beyond);
}

// Along +z: a static box on layer 3, then a body whose only block is on layer 5 (the body's
// own object is on layer 0: each collider's own layer counts).
class PhysicsQueryMask : public ::testing::TestWithParam<LayerMask> {
 protected:
  void SetUp() override {
    test::spawnBox(t, {0, 0, 3}, Vec3::one(), 0).setLayer(3);
    GameObject& group = test::spawnGroup(t, "Group", {0, 0, 6}, 1, {}, {.isKinematic = true});
    group.transform().getChild(0)->gameObject().setLayer(5);
  }
  test::TestWorld t;
};

// Layer 3 is tested first because its box is nearer. With every layer allowed the answer is 3,
// with all but layer 3 it is 5, and with an empty mask -1 stands for no hit.
int expectedLayer(LayerMask mask) { return (mask >> 3) & 1 ? 3 : (mask >> 5) & 1 ? 5 : -1; }

TEST_P(PhysicsQueryMask, SelectsWhatEveryQueryFinds) {
  const LayerMask mask = GetParam();
  RaycastHit hit;
  const int rayLayer =
      Physics::raycast({0, 0, 0}, Vec3::forward(), hit, 20, mask) ? hit.collider->gameObject().layer() : -1;
  EXPECT_EQ(rayLayer, expectedLayer(mask));
  const int sweepLayer =
      Physics::sphereCast({0, 0, 0}, 0.3f, Vec3::forward(), hit, 20, mask) ? hit.collider->gameObject().layer() : -1;
  EXPECT_EQ(sweepLayer, expectedLayer(mask));

  // The box spans z from 2.5 to 6.5 and so reaches both objects. Unlike the casts, which stop at
  // the nearest, an overlap must return one collider for each mask bit that is set.
  const std::vector<Collider*> found = Physics::overlapBox({0, 0, 4.5f}, {0.5f, 0.5f, 2}, Quat::identity(), mask);
  EXPECT_EQ(found.size(), static_cast<std::size_t>(((mask >> 3) & 1) + ((mask >> 5) & 1)));
  for (const Collider* c : found) EXPECT_TRUE((mask >> c->gameObject().layer()) & 1);
}

INSTANTIATE_TEST_SUITE_P(Masks, PhysicsQueryMask,
                         ::testing::Values(kAllLayers, LayerMask{1u << 3}, LayerMask{1u << 5}, LayerMask{0},
                                           ~LayerMask{1u << 3}));

// The build preview tests boxes of edge 0.4 centred in grid cells of edge 0.5.
TEST(PhysicsQuery, BoxOverlapIgnoresANeighbourThatOnlyTouchesTheCellsFace) {
  test::TestWorld t;
  const Vec3 cell{0.25f, 0.25f, 0.25f};
  const Vec3 half = Vec3::one() * 0.2f;
  test::spawnBox(t, cell, Vec3::one() * test::kBlock, 0);
  GameObject& group = test::spawnGroup(t, "Group", cell + Vec3{0, 0, 2 * test::kBlock}, 1, {}, {.isKinematic = true});

  // The first check shows that the box does find the block in its own cell. One cell over, the
  // block's face is 0.25 from the centre and the box reaches 0.2, leaving a gap of 0.05.
  EXPECT_EQ(Physics::overlapBox(cell, half).size(), 1u);
  EXPECT_TRUE(Physics::overlapBox(cell + Vec3{test::kBlock, 0, 0}, half).empty());
  EXPECT_TRUE(Physics::overlapBox(cell + Vec3{0, test::kBlock, 0}, half).empty());
  const Vec3 between = cell + Vec3{0, 0, test::kBlock};  // touches both faces
  EXPECT_TRUE(Physics::overlapBox(between, half).empty());
  // Turned 45 degrees, the same box reaches into both neighbours.
  const std::vector<Collider*> turned = Physics::overlapBox(between, half, Quat::angleAxis(45, Vec3::right()));
  // Turned about x, the box reaches 0.2 * sqrt(2), about 0.283, along z, which is past the faces
  // at 0.25.
  ASSERT_EQ(turned.size(), 2u);
  // Either position is accepted, as the order of the results is not part of the contract.
  EXPECT_TRUE(turned[0]->attachedRigidbody() == group.getComponent<Rigidbody>() ||
              turned[1]->attachedRigidbody() == group.getComponent<Rigidbody>());
}

// A caster standing inside a shape (the player probing for ground from within its capsule)
// sees only what lies ahead.
TEST(PhysicsQuery, SphereCastIgnoresWhatItStartsIn) {
  test::TestWorld t;
  test::spawnGround(t);
  GameObject& player = test::spawnBox(t, {0, 3, 0}, {1, 2, 1});
  player.getComponent<Rigidbody>()->setKinematic(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::sphereCast({0, 3, 0}, 0.5f, Vec3::down(), hit, 10));
  // No rigidbody means the ground was hit, not the player around the start.
  EXPECT_FALSE(hit.rigidbody);
  // The distance is how far the sphere's centre travels: from height 3 until it rests at 0.5, so
  // 2.5, not the 3 down to the contact point.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  EXPECT_TRUE(approximatelyEqual(hit.normal, Vec3::up(), 1e-3f));
}

TEST(PhysicsQuery, LinecastFindsOnlyWhatLiesBetweenItsEnds) {
  test::TestWorld t;
  test::spawnBox(t, {0, 0, 5}, Vec3::one(), 0);
  RaycastHit hit;
  EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, 4.4f}, hit));
  ASSERT_TRUE(Physics::linecast({0, 0, 0}, {0, 0, 4.6f}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // Run backwards, the line meets the opposite face, at 5 + 0.5.
  ASSERT_TRUE(Physics::linecast({0, 0, 10}, {0, 0, 0}, hit));
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-4f);
}

// Code moves bodies through their transforms; the next query and the next step see it.
TEST(PhysicsQuery, QueriesAndStepsSeePosesSetByCode) {
  test::TestWorld t;
  GameObject& dynamic = test::spawnBox(t, {0, 10, 0});
  GameObject& kinematic = test::spawnBox(t, {5, 0, 0}, {3, 1, 1});
  kinematic.getComponent<Rigidbody>()->setKinematic(true);
  // Steps first, so that the simulation already holds the old poses and would give them away if
  // the moves below were not passed on.
  t.step(3);

  dynamic.transform().setPosition({0, 0, 20});
  kinematic.transform().setPositionAndRotation({0, 0, 10}, Quat::angleAxis(90, Vec3::up()));
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vec3::forward(), hit));
  EXPECT_EQ(&hit.collider->gameObject(), &kinematic);
  // The 3-long side turned onto z reaches 1.5 from the centre, so the face is at 10 - 1.5.
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);  // its long side now lies along the ray
  ASSERT_TRUE(Physics::raycast({0, 0, 30}, Vec3::back(), hit));
  EXPECT_EQ(&hit.collider->gameObject(), &dynamic);

  // Taken after the move but before the step, to show that setting a pose keeps the falling speed.
  const float speed = dynamic.getComponent<Rigidbody>()->velocity().y;
  t.step(1);
  EXPECT_NEAR(dynamic.transform().position().z, 20, 1e-4f);
  EXPECT_LT(dynamic.transform().position().y, 0);  // carried on falling from where it was put
  EXPECT_LT(dynamic.getComponent<Rigidbody>()->velocity().y, speed);
  EXPECT_NEAR(kinematic.transform().position().z, 10, 1e-5f);
}

TEST(PhysicsQuery, NonFiniteArgumentsAreRefusedWithAWarning) {
  test::TestWorld t;
  test::spawnBox(t, {0, 0, 5}, Vec3::one(), 0);
  LogCapture log;
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({NAN, 0, 0}, Vec3::forward(), hit));
  EXPECT_FALSE(Physics::sphereCast({0, 0, 0}, INFINITY, Vec3::forward(), hit));
  EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, INFINITY}, hit));
  EXPECT_TRUE(Physics::overlapBox({0, 0, 5}, {NAN, 1, 1}).empty());
  // One warning for each of the four calls: a silent refusal or a repeated warning would both
  // change the count.
  EXPECT_EQ(log.count(LogLevel::Warning), 4u);
}

TEST(PhysicsQuery, ObjectsKeptOverASceneLoadStayInThePhysics) {
  test::TestWorld t;
  t.world().setBuildList({{"Empty", [](Scene&) {}}});
  GameObject& kept = test::spawnBox(t, {0, 10, 0});
  GameObject& ground = test::spawnGround(t);
  dontDestroyOnLoad(&kept);
  dontDestroyOnLoad(&ground);
  t.step(1);
  // The scene loaded is empty, so whatever the ray and the fall below meet must have survived the
  // load.
  t.world().loadSceneNow(0);

  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 50, 0}, Vec3::down(), hit));
  EXPECT_EQ(&hit.collider->gameObject(), &kept);
  t.stepSeconds(3);
  // A unit box at rest has its centre at 0.5, which shows that the body still moves and the ground
  // still stops it.
  EXPECT_NEAR(kept.transform().position().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace gw
