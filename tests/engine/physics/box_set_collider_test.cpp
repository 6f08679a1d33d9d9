/*
 * Tests a collider made of a list of boxes, through a subclass that holds the list and counts how
 * often it is collected. The tests compare its mass properties with separate colliders, let it
 * come to rest, query it with and without a body, and replace its boxes. Replacing them only
 * announces the change; the new list is expected to be collected when the next query needs it, so
 * several changes in a row cost one collection.
 */
#include "engine/physics/box_set_collider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_scene.h"

namespace gw {
namespace {

// Boxes given by the test; a hit on them reports `standIn` when one is named.
class GivenBoxes final : public BoxSetCollider {
 public:
  explicit GivenBoxes(std::vector<ColliderBox> boxes) : boxes_(std::move(boxes)) {}
  void setBoxes(std::vector<ColliderBox> boxes) {
    boxes_ = std::move(boxes);
    // Without this call the base class would not learn of the new list and would go on using the
    // boxes it collected before.
    boxesChanged();
  }
  // Not owned; null makes hits report the set itself.
  Collider* standIn = nullptr;
  int collected = 0;

 protected:
  void collectBoxes(std::vector<ColliderBox>& boxes) const override {
    // The hook is const but the count has to change. The cast is defined because the tests create
    // these objects non-const.
    ++const_cast<GivenBoxes*>(this)->collected;
    boxes = boxes_;
  }
  Collider& colliderAt(Vec3, Vec3) override { return standIn ? *standIn : *this; }

 private:
  std::vector<ColliderBox> boxes_;
};

constexpr Vec3 kCell = Vec3::one() * test::kBlock;

GivenBoxes& spawnBoxSet(test::TestWorld& t, Vec3 position, std::vector<ColliderBox> boxes, bool withBody) {
  GameObject& object = t.spawn("Set");
  object.transform().setPosition(position);
  if (withBody) object.addComponent<Rigidbody>();
  return *object.addComponent<GivenBoxes>(std::move(boxes));
}

// A row of four cells as one box and as four: the same body to the simulation.
TEST(BoxSetCollider, ABodyWeighsAndTurnsAsItsBoxesWouldAsSeparateColliders) {
  test::TestWorld t;
  GameObject& separate = test::spawnGroup(t, "Separate", {0, 5, 0}, 4, {test::kBlock, 0, 0});
  // Sizes are full extents: four 0.5 cells centred at 0 to 1.5 span -0.25 to 1.75, which is one
  // box of length 2 centred at 0.75.
  GivenBoxes& merged = spawnBoxSet(t, {0, 5, 3}, {{{0.75f, 0, 0}, {2, 0.5f, 0.5f}}}, true);
  GivenBoxes& split = spawnBoxSet(
      t, {0, 5, 6}, {{{0, 0, 0}, kCell}, {{0.5f, 0, 0}, kCell}, {{1, 0, 0}, kCell}, {{1.5f, 0, 0}, kCell}}, true);
  const Rigidbody& reference = *separate.getComponent<Rigidbody>();
  for (const GivenBoxes* set : {&merged, &split}) {
    const Rigidbody& body = *set->gameObject().getComponent<Rigidbody>();
    EXPECT_TRUE(approximatelyEqual(body.centerOfMass(), reference.centerOfMass(), 1e-5f));
    EXPECT_TRUE(approximatelyEqual(body.inertiaTensor(), reference.inertiaTensor(), 1e-5f));
    EXPECT_EQ(body.compoundColliders(), std::vector<Collider*>{const_cast<GivenBoxes*>(set)}) << "listed once";
  }
}

TEST(BoxSetCollider, ADroppedBodyRestsOnItsBoxes) {
  test::TestWorld t;
  test::spawnGround(t);
  GivenBoxes& set = spawnBoxSet(t, {0, 2, 0}, {{{0, 0, 0}, {2, 0.5f, 2}}, {{0, 0.5f, 0}, kCell}}, true);
  t.stepSeconds(3);
  // The lower box is 0.5 high and centred on the object, so the origin rests 0.25 above the
  // ground.
  EXPECT_NEAR(set.transform().position().y, 0.25f, 0.01f);
  EXPECT_TRUE(approximatelyEqual(set.transform().rotation(), Quat::identity(), 1e-3f));
}

// Rays meet the exact face of whichever box, and report what the set names for the hit; the
// body is the set's.
TEST(BoxSetCollider, QueriesReportWhatTheSetNamesWithAndWithoutABody) {
  for (const bool withBody : {true, false}) {
    test::TestWorld t;
    GivenBoxes& set = spawnBoxSet(t, {0, 1, 0}, {{{0, 0, 0}, {2, 0.5f, 2}}, {{0, 0.5f, 0}, kCell}}, withBody);
    GameObject& other = t.spawn("Named");
    auto* named = other.addComponent<BoxCollider>();
    // Disabled so that no ray can meet it; it serves only as the collider to be named.
    named->setEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, Vec3::down(), hit)) << "with body " << withBody;
    EXPECT_EQ(hit.collider.get(), &set);
    // The object is at y = 1 and the upper box is centred 0.5 above it with half height 0.25,
    // giving 1.75.
    EXPECT_NEAR(hit.point.y, 1.75f, 1e-5f);
    EXPECT_EQ(hit.rigidbody.get(), withBody ? set.gameObject().getComponent<Rigidbody>() : nullptr);
    // At x = 0.75 the ray runs beside the upper box, which ends at 0.25, and meets the front face
    // of the lower one at z = 1.
    ASSERT_TRUE(Physics::raycast({0.75f, 1, 5}, Vec3::back(), hit));
    EXPECT_NEAR(hit.point.z, 1.0f, 1e-5f);
    EXPECT_TRUE(approximatelyEqual(hit.normal, Vec3::forward(), 1e-5f));

    set.standIn = named;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, Vec3::down(), hit));
    EXPECT_EQ(hit.collider.get(), named);
    EXPECT_EQ(Physics::overlapBox({0.75f, 1, 0.75f}, Vec3::one() * 0.1f), std::vector<Collider*>{&set});
    // This spot is above the lower box, whose top is at 1.25, and beside the upper one. One box
    // bounding the whole set would wrongly include it.
    EXPECT_TRUE(Physics::overlapBox({0.75f, 1.5f, 0.75f}, Vec3::one() * 0.1f).empty());
  }
}

TEST(BoxSetCollider, ChangedBoxesAreAskedForOnceBeforeTheNextQuery) {
  test::TestWorld t;
  GivenBoxes& set = spawnBoxSet(t, {}, {{{0, 0, 0}, kCell}}, true);
  set.gameObject().getComponent<Rigidbody>()->setKinematic(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 5, 0}, Vec3::down(), hit));
  // Taken after a query, so collections made while building the set don't count.
  const int before = set.collected;
  // Together with the call inside setBoxes this announces two changes, yet the two queries that
  // follow may add only one collection.
  set.boxesChanged();
  set.setBoxes({{{3, 0, 0}, kCell}});
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, Vec3::down(), hit));
  EXPECT_TRUE(Physics::raycast({3, 5, 0}, Vec3::down(), hit));
  EXPECT_EQ(set.collected, before + 1);
  // An empty set must leave the body's compound altogether, not stay listed without a shape.
  set.setBoxes({});
  EXPECT_FALSE(Physics::raycast({3, 5, 0}, Vec3::down(), hit));
  EXPECT_TRUE(set.gameObject().getComponent<Rigidbody>()->compoundColliders().empty());
}

}  // namespace
}  // namespace gw
