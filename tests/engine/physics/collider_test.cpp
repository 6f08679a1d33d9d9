#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"
#include "tests/engine/physics/physics_scene.h"

namespace gw {
namespace {

// Height of the first surface a ray straight down from high above (x, z) meets, or -1.
float surfaceBelow(float x, float z = 0, LayerMask mask = kAllLayers) {
  RaycastHit hit;
  return Physics::raycast({x, 50, z}, Vec3::down(), hit, 100, mask) ? hit.point.y : -1;
}

TEST(Collider, CollidersOnChildrenFallAsOneBodyAndRestOnAll) {
  test::TestWorld t;
  test::spawnGround(t);
  GameObject& group = test::spawnGroup(t, "Group", {0, 3, 0}, 4, {test::kBlock, 0, 0});
  t.stepSeconds(3);
  for (Transform* block : group.transform().children()) EXPECT_NEAR(block->position().y, 0.25f, 0.01f);
  EXPECT_NEAR(distance(group.transform().getChild(0)->position(), group.transform().getChild(3)->position()), 1.5f,
              1e-4f);
  EXPECT_TRUE(approximatelyEqual(group.transform().rotation(), Quat::identity(), 1e-3f));
}

TEST(Collider, HitLeadsToTheColliderItsObjectAndItsBody) {
  test::TestWorld t;
  GameObject& group = test::spawnGroup(t, "Group", {0, 5, 0}, 2, {test::kBlock, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0.5f, 10, 0}, Vec3::down(), hit));
  EXPECT_EQ(&hit.collider->gameObject(), &group.transform().getChild(1)->gameObject());
  EXPECT_EQ(hit.collider->transform().parent(), &group.transform());
  EXPECT_EQ(hit.rigidbody.get(), group.getComponent<Rigidbody>());
  EXPECT_EQ(hit.collider->attachedRigidbody(), group.getComponent<Rigidbody>());
}

// Every change to the set or the layout of a body's colliders reaches its compound (seen here
// through the centre of mass) before the next query.
TEST(Collider, CompoundFollowsAddedRemovedMovedAndReparentedColliders) {
  test::TestWorld t;
  GameObject& group = test::spawnGroup(t, "Group", {0, 5, 0}, 2, {1, 0, 0});
  auto* body = group.getComponent<Rigidbody>();
  ASSERT_NEAR(body->centerOfMass().x, 0.5f, 1e-4f);

  GameObject& added = t.spawn("Added", &group);
  added.transform().setLocalPosition({2, 0, 0});
  added.addComponent<BoxCollider>(BoxColliderDef{.size = Vec3::one() * test::kBlock});
  EXPECT_NEAR(body->centerOfMass().x, 1.0f, 1e-4f);

  added.transform().setLocalPosition({5, 0, 0});
  EXPECT_NEAR(body->centerOfMass().x, 2.0f, 1e-4f);
  EXPECT_NEAR(surfaceBelow(5), 5.25f, 1e-3f);

  GameObject& other = test::spawnGroup(t, "Other", {10, 5, 0}, 1, {});
  added.transform().setParent(&other.transform());
  EXPECT_NEAR(body->centerOfMass().x, 0.5f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({5, 50, 0}, Vec3::down(), hit));
  EXPECT_EQ(hit.rigidbody.get(), other.getComponent<Rigidbody>());

  destroy(&group.transform().getChild(1)->gameObject());
  t.step(1);
  EXPECT_NEAR(body->centerOfMass().x, 0.0f, 1e-3f);
  EXPECT_EQ(surfaceBelow(1), -1);
}

// A collider belongs to the nearest enabled body at or above it, whatever comes and goes on
// the way up, also with two bodies on one object (the first in component order wins).
TEST(Collider, BelongsToTheNearestEnabledBodyAtOrAboveIt) {
  test::TestWorld t;
  GameObject& group = test::spawnGroup(t, "Group", {0, 5, 0}, 1, {}, {.isKinematic = true});
  GameObject& inner = group.transform().getChild(0)->gameObject();
  auto ownerOfTheHit = [] {
    RaycastHit hit;
    return Physics::raycast({0, 50, 0}, Vec3::down(), hit) ? hit.rigidbody.get() : nullptr;
  };
  auto* outer = group.getComponent<Rigidbody>();
  ASSERT_EQ(ownerOfTheHit(), outer);
  auto* first = inner.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  auto* second = inner.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  EXPECT_EQ(ownerOfTheHit(), first);
  first->setEnabled(false);
  EXPECT_EQ(ownerOfTheHit(), second);
  first->setEnabled(true);
  EXPECT_EQ(ownerOfTheHit(), first);
  first->setEnabled(false);
  second->setEnabled(false);
  EXPECT_EQ(ownerOfTheHit(), outer);
  second->setEnabled(true);
  EXPECT_EQ(ownerOfTheHit(), second);
}

TEST(Collider, DisabledColliderAndInactiveObjectTakePartInNothing) {
  test::TestWorld t;
  GameObject& ground = test::spawnGround(t);
  GameObject& group = test::spawnGroup(t, "Group", {0, 5, 0}, 2, {1, 0, 0}, {.isKinematic = true});
  auto* first = group.transform().getChild(0)->gameObject().getComponent<BoxCollider>();
  GameObject& second = group.transform().getChild(1)->gameObject();

  first->setEnabled(false);
  second.setActive(false);
  EXPECT_EQ(surfaceBelow(0), 0);
  EXPECT_EQ(surfaceBelow(1), 0);
  EXPECT_TRUE(Physics::overlapBox({0, 5, 0}, Vec3::one() * 0.2f).empty());

  ground.getComponent<BoxCollider>()->setEnabled(false);
  GameObject& box = test::spawnBox(t, {3, 2, 0});
  t.stepSeconds(1);
  EXPECT_LT(box.transform().position().y, -1);  // fell through the disabled ground

  first->setEnabled(true);
  second.setActive(true);
  EXPECT_NEAR(surfaceBelow(0), 5.25f, 1e-3f);
  EXPECT_NEAR(surfaceBelow(1), 5.25f, 1e-3f);
}

TEST(Collider, ColliderWithoutBodyIsStaticAndFollowsItsTransform) {
  test::TestWorld t;
  GameObject& platform = t.spawn("Platform");
  GameObject& deck = t.spawn("Deck", &platform);
  deck.addComponent<BoxCollider>(BoxColliderDef{.size = {4, 1, 4}});
  EXPECT_EQ(deck.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  EXPECT_NEAR(surfaceBelow(0), 0.5f, 1e-4f);

  platform.transform().setPosition({0, 2, 0});
  EXPECT_NEAR(surfaceBelow(0), 2.5f, 1e-4f);
  GameObject& box = test::spawnBox(t, {0, 4, 0});
  t.stepSeconds(2);
  EXPECT_NEAR(box.transform().position().y, 3.0f, 0.01f);
}

TEST(Collider, TriggerIsSolidForNothingAndSeenByQueriesAsTheSettingSays) {
  test::TestWorld t;
  test::PhysicsSettingsGuard settings;
  GameObject& zone = t.spawn("Zone");
  zone.addComponent<BoxCollider>(BoxColliderDef{.size = {4, 1, 4}, .isTrigger = true});
  GameObject& sensor = test::spawnGroup(t, "Sensor", {8, 0, 0}, 1, {}, {.isKinematic = true});
  sensor.transform().getChild(0)->gameObject().getComponent<BoxCollider>()->setTrigger(true);
  GameObject& box = test::spawnBox(t, {1, 2, 0});

  EXPECT_NEAR(surfaceBelow(0), 0.5f, 1e-4f);
  EXPECT_NEAR(surfaceBelow(8), 0.25f, 1e-4f);
  EXPECT_EQ(Physics::overlapBox({8, 0, 0}, Vec3::one() * 0.1f).size(), 1u);
  Physics::setQueriesHitTriggers(false);
  EXPECT_EQ(surfaceBelow(0), -1);
  EXPECT_EQ(surfaceBelow(8), -1);
  EXPECT_TRUE(Physics::overlapBox({8, 0, 0}, Vec3::one() * 0.1f).empty());

  t.stepSeconds(1);
  EXPECT_LT(box.transform().position().y, -1);  // fell through the trigger
  sensor.transform().setPosition({8, 3, 0});
  Physics::setQueriesHitTriggers(true);
  EXPECT_NEAR(surfaceBelow(8), 3.25f, 1e-4f);  // a trigger on a body follows it
}

struct ShapeCase {
  const char* name;
  std::function<void(GameObject&)> add;
  float top;                // highest point above the object's origin at unit scale
  float side;               // farthest point along +x
  float tolerance = 1e-4f;  // rays meet boxes exactly, curved shapes within millimetres
};

class ColliderShapes : public ::testing::TestWithParam<ShapeCase> {};

// Shapes sit where their object is, at their size times the object's scale.
TEST_P(ColliderShapes, HaveTheirSizeAtTheirObjectsScale) {
  for (float scale : {1.0f, 2.0f}) {
    test::TestWorld t;
    GameObject& object = t.spawn("Shape");
    object.transform().setPosition({0, 10, 0});
    object.transform().setLocalScale(Vec3::one() * scale);
    GetParam().add(object);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 50, 0}, Vec3::down(), hit));
    EXPECT_NEAR(hit.point.y, 10 + GetParam().top * scale, GetParam().tolerance) << "scale " << scale;
    ASSERT_TRUE(Physics::raycast({50, 10, 0}, Vec3::left(), hit));
    EXPECT_NEAR(hit.point.x, GetParam().side * scale, GetParam().tolerance) << "scale " << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ColliderShapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [](GameObject& o) {
                    o.addComponent<BoxCollider>(BoxColliderDef{.center = {0, 0, 1}, .size = {1, 2, 3}});
                  },
                  1, 0.5f},
        ShapeCase{"Sphere", [](GameObject& o) { o.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.75f}); },
                  0.75f, 0.75f, 1e-3f},
        ShapeCase{
            "CapsuleAlongY",
            [](GameObject& o) { o.addComponent<CapsuleCollider>(CapsuleColliderDef{.radius = 0.5f, .height = 3}); },
            1.5f, 0.5f, 1e-3f},
        ShapeCase{"CapsuleAlongX",
                  [](GameObject& o) {
                    o.addComponent<CapsuleCollider>(
                        CapsuleColliderDef{.radius = 0.5f, .height = 3, .direction = ColliderShape::Axis::X});
                  },
                  0.5f, 1.5f, 1e-3f},
        ShapeCase{
            "Cylinder",
            [](GameObject& o) { o.addComponent<CylinderCollider>(CylinderColliderDef{.radius = 0.25f, .height = 3}); },
            1.5f, 0.25f, 0.01f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Collider, IgnoredLayerPairsPassThroughEachOtherPerChild) {
  test::TestWorld t;
  test::PhysicsSettingsGuard settings;
  constexpr int kGroundLayer = 9, kGhostLayer = 8;
  test::spawnGround(t, 0, kGroundLayer);
  GameObject& ghost = test::spawnBox(t, {-3, 2, 0});
  ghost.setLayer(kGhostLayer);
  // One body whose lower block is a ghost: it sinks into the ground until the upper one lands.
  GameObject& group = test::spawnGroup(t, "Group", {3, 2, 0}, 2, {0, test::kBlock, 0});
  group.transform().getChild(0)->gameObject().setLayer(kGhostLayer);
  Physics::ignoreLayerCollision(kGhostLayer, kGroundLayer);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(kGroundLayer, kGhostLayer));

  t.stepSeconds(2);
  EXPECT_LT(ghost.transform().position().y, -5);
  EXPECT_NEAR(group.transform().getChild(1)->position().y, 0.25f, 0.01f);
  EXPECT_NEAR(group.transform().getChild(0)->position().y, -0.25f, 0.01f);
  EXPECT_NEAR(surfaceBelow(-10), 0, 1e-4f);  // queries ignore the matrix
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

std::vector<Collider*> sorted(std::vector<Collider*> colliders) {
  std::sort(colliders.begin(), colliders.end());
  return colliders;
}

// The enabled colliders on the body's object and below it, down to the next body.
std::vector<Collider*> collidersBelow(const GameObject& bodyObject) {
  std::vector<Collider*> found;
  for (Collider* c : bodyObject.getComponentsInChildren<Collider>())
    if (c->enabled() && c->attachedRigidbody() == bodyObject.getComponent<Rigidbody>()) found.push_back(c);
  return found;
}

// A body of many children laid out row by row, the order that used to make its child tree a
// chain: after every kind of change its compound holds exactly its colliders, and a ray finds
// each of them where it stands (through the child tree).
TEST(Collider, ALargeCompoundHoldsExactlyItsCollidersAfterEveryChange) {
  test::TestWorld t;
  constexpr int kSide = 20;
  GameObject& group = test::spawnGroup(t, "Group", {0, 5, 0}, 0, {}, {.isKinematic = true});
  std::vector<Ref<GameObject>> blocks;
  for (int i = 0; i < kSide * kSide; ++i) {
    GameObject& block = t.spawn("Block", &group);
    block.transform().setLocalPosition({static_cast<float>(i % kSide), 0, static_cast<float>(i / kSide)});
    block.addComponent<BoxCollider>(BoxColliderDef{.size = Vec3::one() * test::kBlock});
    blocks.emplace_back(&block);
  }
  GameObject& other = test::spawnGroup(t, "Other", {0, 5, 30}, 0, {}, {.isKinematic = true});
  auto* body = group.getComponent<Rigidbody>();
  auto expectExact = [&](const char* after) {
    EXPECT_EQ(sorted(body->compoundColliders()), sorted(collidersBelow(group))) << after;
    EXPECT_EQ(sorted(other.getComponent<Rigidbody>()->compoundColliders()), sorted(collidersBelow(other))) << after;
    for (Collider* c : collidersBelow(group)) {
      RaycastHit hit;
      const Vec3 at = c->transform().position();
      ASSERT_TRUE(Physics::raycast(at + Vec3{0, 10, 0}, Vec3::down(), hit)) << after;
      EXPECT_EQ(hit.collider.get(), c) << after;
    }
  };
  expectExact("building");

  for (int i = 0; i < kSide * kSide; i += 7) destroy(blocks[static_cast<std::size_t>(i)].get());
  t.step(1);
  expectExact("destroying every 7th");

  for (int i = 1; i < kSide * kSide; i += 5)
    if (GameObject* block = blocks[static_cast<std::size_t>(i)].get()) block->transform().setParent(&other.transform());
  expectExact("moving every 5th to another body");

  blocks[2]->transform().setLocalPosition({-3, 2, -3});
  blocks[3]->getComponent<BoxCollider>()->setEnabled(false);
  expectExact("moving one and disabling one");
}

// Only what code set is looked at again: a static collider three levels below a moved object
// follows it, while an unrelated object moving every frame leaves the others where they are.
TEST(Collider, ACollidersAncestorMovedByCodeMovesItEvenFarBelow) {
  test::TestWorld t;
  GameObject& top = t.spawn("Top");
  GameObject& middle = t.spawn("Middle", &top);
  GameObject& deck = t.spawn("Deck", &middle);
  deck.addComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 2}});
  GameObject& walker = t.spawn("Walker");
  EXPECT_NEAR(surfaceBelow(0), 0.5f, 1e-4f);

  walker.transform().setPosition({7, 0, 0});
  top.transform().setPosition({0, 3, 0});
  EXPECT_NEAR(surfaceBelow(0), 3.5f, 1e-4f);
  middle.transform().setLocalPosition({10, 0, 0});
  EXPECT_EQ(surfaceBelow(0), -1);
  EXPECT_NEAR(surfaceBelow(10), 3.5f, 1e-4f);
  walker.transform().setPosition({8, 0, 0});
  EXPECT_NEAR(surfaceBelow(10), 3.5f, 1e-4f);
}

// A box resting on the end child of a body lying asleep on the ground wakes and falls when that
// child leaves the body, though the body keeps its other children (and its bounds no longer
// reach the box, so Bullet itself would not wake it).
TEST(Collider, ABoxRestingOnAChildThatLeavesWakesAndFalls) {
  test::TestWorld t;
  test::spawnGround(t);
  GameObject& group = test::spawnGroup(t, "Group", {0, 0.25f, 0}, 3, {2, 0, 0});
  GameObject& box = test::spawnBox(t, {4, 0.75f, 0}, Vec3::one() * 0.5f);
  t.stepSeconds(6);
  ASSERT_TRUE(box.getComponent<Rigidbody>()->isSleeping());
  ASSERT_TRUE(group.getComponent<Rigidbody>()->isSleeping());
  destroy(&group.transform().getChild(2)->gameObject());
  t.stepSeconds(1);
  EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace gw
