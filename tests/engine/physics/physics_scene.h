#pragma once
// Builders for physics tests: a ground slab, loose boxes, and groups of half-unit blocks on one
// body (the game's construction pattern), plus a guard for the process-wide physics settings.
#include <string>

#include "engine/physics/rigidbody.h"
#include "tests/support/test_world.h"

namespace gw::test {

inline constexpr float kBlock = 0.5f;  // edge of a grid cell

// A static 40 x 1 x 40 slab whose top face is at height `top`.
GameObject& spawnGround(TestWorld& t, float top = 0, int layer = 0);
// A box collider on its own object; a body of `mass` unless mass is 0 (static).
GameObject& spawnBox(TestWorld& t, Vec3 position, Vec3 size = Vec3::one(), float mass = 1);
// One body carrying `blocks` child blocks, the first at the origin, each `step` from the last.
GameObject& spawnGroup(TestWorld& t, const std::string& name, Vec3 position, int blocks, Vec3 step,
                       RigidbodyDef def = {});

// Restores the layer matrix and the trigger setting when a test ends.
class PhysicsSettingsGuard {
 public:
  PhysicsSettingsGuard() = default;
  ~PhysicsSettingsGuard();
  PhysicsSettingsGuard(const PhysicsSettingsGuard&) = delete;
  PhysicsSettingsGuard& operator=(const PhysicsSettingsGuard&) = delete;
};

}  // namespace gw::test
