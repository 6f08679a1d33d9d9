/*
 * Runs small scenes through the physics step and checks what the world does as a whole: how many
 * fixed steps fit in a frame, whether two runs match exactly, and how colliders follow a body that
 * is parented, added or destroyed. Each scene gets its own TestWorld, is filled by the spawn
 * helpers and advanced by frames or seconds. The results are then read from transforms, velocities
 * or Physics queries.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "tests/engine/physics/physics_scene.h"

namespace gw {
namespace {

TEST(PhysicsWorld, StepsOncePerFixedStepWhateverTheFrameRate) {
  test::TestWorld t(0.05f);  // two or three fixed steps a frame
  GameObject& box = test::spawnBox(t, {0, 100, 0});
  t.step(4);
  // Four frames of 0.05 s make 0.2 s, which is ten fixed steps of 0.02 s, so the speed must be
  // -1.962. One step a frame would give only about -0.785.
  const int n = 10;
  EXPECT_NEAR(box.getComponent<Rigidbody>()->velocity().y, -9.81f * 0.02f * n, 1e-4f);
}

// A pile, a group and a driven wheel; the run is compared bit for bit.
std::vector<float> runScene() {
  test::TestWorld t;
  test::spawnGround(t);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 8; ++i) {
    GameObject& box = test::spawnBox(t, {0.3f * static_cast<float>(i % 3), 1 + 1.1f * static_cast<float>(i), 0});
    box.transform().setRotation(Quat::euler(0, 17.0f * static_cast<float>(i), 5));
    objects.push_back(&box);
  }
  GameObject& group = test::spawnGroup(t, "Group", {3, 2, 0}, 5, {test::kBlock, 0, 0});
  objects.push_back(&group);
  GameObject& wheel = test::spawnBox(t, {-3, 1, 0}, {1, 0.2f, 1});
  wheel.addComponent<HingeJoint>(HingeJointDef{.axis = {0.3f, 1, 0}, .useMotor = true, .motor = {200, 5, true}});
  objects.push_back(&wheel);
  t.stepSeconds(3);
  std::vector<float> state;
  for (GameObject* o : objects) {
    const Vec3 p = o->transform().position();
    const Quat q = o->transform().rotation();
    // Seven unrounded floats for each of the ten objects: the vectors are compared with exact
    // equality, so a difference in the last bit fails the test.
    state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return state;
}

TEST(PhysicsWorld, SameInputsGiveTheSameRun) { EXPECT_EQ(runScene(), runScene()); }

// A seated player: a kinematic body below a dynamic one goes where its parent takes it.
TEST(PhysicsWorld, KinematicBodyBelowAMovingBodyFollowsIt) {
  test::TestWorld t;
  GameObject& vehicle = test::spawnGroup(t, "Vehicle", {0, 10, 0}, 2, {test::kBlock, 0, 0});
  GameObject& seated = test::spawnBox(t, {0, 0, 0}, Vec3::one() * 0.2f);
  seated.getComponent<Rigidbody>()->setKinematic(true);
  seated.transform().setParent(&vehicle.transform(), false);
  // Set after parenting, so it counts from the vehicle: the seat starts at y = 11.
  seated.transform().setLocalPosition({0, 1, 0});
  t.stepSeconds(1);
  ASSERT_LT(vehicle.transform().position().y, 6);
  // The query asks where the collider is, not the transform; a collider left behind at the start
  // would not be found here.
  const std::vector<Collider*> found = Physics::overlapBox(seated.transform().position(), Vec3::one() * 0.05f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->gameObject(), &seated);
}

TEST(PhysicsWorld, BodyAddedOverCollidersTakesThemAndLeavesThemStaticWhenRemoved) {
  test::TestWorld t;
  GameObject& group = t.spawn("Group");
  group.transform().setPosition({0, 5, 0});
  GameObject& block = t.spawn("Block", &group);
  block.addComponent<BoxCollider>();
  // The body comes last, when the child's collider already exists without one.
  auto* body = group.addComponent<Rigidbody>();
  t.stepSeconds(0.5f);
  EXPECT_LT(block.transform().position().y, 4);
  EXPECT_EQ(block.getComponent<BoxCollider>()->attachedRigidbody(), body);

  destroy(body);
  t.step(1);
  const Vec3 resting = block.transform().position();
  t.stepSeconds(0.5f);
  EXPECT_EQ(block.transform().position(), resting);
  RaycastHit hit;
  // The ray starts 5 above the centre and must meet the top face at 0.5, which shows that the
  // collider is still in the world, now with no body.
  ASSERT_TRUE(Physics::raycast(resting + Vec3{0, 5, 0}, Vec3::down(), hit));
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_NEAR(hit.point.y, resting.y + 0.5f, 1e-4f);
}

}  // namespace
}  // namespace gw
