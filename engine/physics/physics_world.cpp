/*
 * Passes each fixed step to the Bullet world it owns; the destructor is defined here because
 * BulletWorld is incomplete in the header.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/detail/bullet_world.h"
#include "engine/scene/time.h"

namespace gw {

PhysicsWorld::PhysicsWorld(Scene& scene) : state_(std::make_unique<detail::BulletWorld>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::afterFixedStep() { state_->step(Time::fixedDeltaTime()); }

}  // namespace gw
