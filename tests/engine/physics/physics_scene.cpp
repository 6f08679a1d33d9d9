/*
 * Builds the objects that physics tests start from and puts shared physics settings back
 * afterwards. The builders spawn into the caller's world, set the pose first, then add colliders
 * and, where wanted, a body, and return a reference to the new object.
 */
#include "tests/engine/physics/physics_scene.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"

namespace gw::test {

GameObject& spawnGround(TestWorld& t, float top, int layer) {
  GameObject& ground = t.spawn("Ground");
  ground.setLayer(layer);
  ground.transform().setPosition({0, top - 0.5f, 0});
  ground.addComponent<BoxCollider>(BoxColliderDef{.size = {40, 1, 40}});
  return ground;
}

GameObject& spawnBox(TestWorld& t, Vec3 position, Vec3 size, float mass) {
  GameObject& box = t.spawn("Box");
  box.transform().setPosition(position);
  box.addComponent<BoxCollider>(BoxColliderDef{.size = size});
  // Without a body the collider stays static, which is how tests ask for fixed obstacles.
  if (mass > 0) box.addComponent<Rigidbody>(RigidbodyDef{.mass = mass});
  return box;
}

GameObject& spawnGroup(TestWorld& t, const std::string& name, Vec3 position, int blocks, Vec3 step, RigidbodyDef def) {
  GameObject& group = t.spawn(name);
  group.transform().setPosition(position);
  for (int i = 0; i < blocks; ++i) {
    GameObject& block = t.spawn("Block" + std::to_string(i), &group);
    block.transform().setLocalPosition(step * static_cast<float>(i));
    block.addComponent<BoxCollider>(BoxColliderDef{.size = Vec3::one() * kBlock});
  }
  group.addComponent<Rigidbody>(def);
  return group;
}

PhysicsSettingsGuard::~PhysicsSettingsGuard() {
  // Starting b at a visits each unordered pair once, including a layer with itself.
  for (int a = 0; a < kLayerCount; ++a)
    for (int b = a; b < kLayerCount; ++b) Physics::ignoreLayerCollision(a, b, false);
  Physics::setQueriesHitTriggers(true);
}

}  // namespace gw::test
