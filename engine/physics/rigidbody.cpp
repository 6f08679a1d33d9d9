/*
 * Stores a body's settings and mass overrides, and passes them on to a simulation proxy that
 * exists only while the component is in a physics world. Setting changes are stored first and
 * forwarded if there is a proxy, so they survive without one. Velocities and forces live in the
 * proxy alone: without it, writes are dropped and velocity reads give zero. Reads of mass
 * properties sync the world first, so that queued changes are included.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/physics/detail/body_proxy.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/detail/collider_proxy.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace gw {
namespace {

// Replaces NaN, infinite, negative and too small masses with the minimum. The owner may be null,
// as it is during construction, and the warning then names no object.
float checkedMass(float mass, const GameObject* owner) {
  if (std::isfinite(mass) && mass >= Rigidbody::kMinMass) return mass;
  logWarning("Mass " + std::to_string(mass) + (owner ? " of '" + owner->name() + "'" : std::string()) +
             " is not positive; using " + std::to_string(Rigidbody::kMinMass));
  return Rigidbody::kMinMass;
}

}  // namespace

Rigidbody::Rigidbody(RigidbodyDef def) : def_(def) { def_.mass = checkedMass(def.mass, nullptr); }

Rigidbody::~Rigidbody() { leaveWorld(); }

// Returns true when the value was refused. Callers test it before looking at the proxy, so bad
// input is logged even when the body is in no world.
bool Rigidbody::refuseNonFinite(bool finite, const char* what) const {
  if (finite) return false;
  logWarning(std::string("Refused a non-finite ") + what + " for '" + gameObject().name() + "'");
  return true;
}

void Rigidbody::setMass(float mass) {
  def_.mass = checkedMass(mass, &gameObject());
  if (proxy_) proxy_->queueMassRefresh();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == def_.isKinematic) return;
  def_.isKinematic = kinematic;
  if (proxy_) proxy_->applyKind();
}

void Rigidbody::setUseGravity(bool use) {
  def_.useGravity = use;
  if (proxy_) proxy_->applyMotionSettings();
}

void Rigidbody::setFreezeRotation(bool freeze) {
  def_.freezeRotation = freeze;
  if (proxy_) proxy_->applyMotionSettings();
}

void Rigidbody::setDrag(float drag) {
  if (refuseNonFinite(std::isfinite(drag), "drag")) return;
  def_.drag = drag;
  if (proxy_) proxy_->applyMotionSettings();
}

void Rigidbody::setAngularDrag(float drag) {
  if (refuseNonFinite(std::isfinite(drag), "angular drag")) return;
  def_.angularDrag = drag;
  if (proxy_) proxy_->applyMotionSettings();
}

Vec3 Rigidbody::velocity() const { return proxy_ ? detail::toEngine(proxy_->body().getLinearVelocity()) : Vec3{}; }

void Rigidbody::setVelocity(Vec3 velocity) {
  // Kinematic bodies ignore a velocity set here. The wake that follows the write matters because
  // Bullet does not move a sleeping body, and setting its velocity does not activate it.
  if (refuseNonFinite(detail::isFinite(velocity), "velocity") || !proxy_ || def_.isKinematic) return;
  proxy_->body().setLinearVelocity(detail::toBullet(velocity));
  proxy_->wake();
}

Vec3 Rigidbody::angularVelocity() const {
  return proxy_ ? detail::toEngine(proxy_->body().getAngularVelocity()) : Vec3{};
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
  if (refuseNonFinite(detail::isFinite(velocity), "angular velocity") || !proxy_ || def_.isKinematic ||
      def_.freezeRotation)
    return;
  proxy_->body().setAngularVelocity(detail::toBullet(velocity));
  proxy_->wake();
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (refuseNonFinite(detail::isFinite(force), "force") || !proxy_) return;
  // The force is queued on the proxy, not applied to the Bullet body here. The flag tells an
  // impulse from every other mode.
  proxy_->queueForce(detail::toBullet(force), mode == ForceMode::Impulse);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (refuseNonFinite(detail::isFinite(force), "force") ||
      refuseNonFinite(detail::isFinite(worldPoint), "force position") || !proxy_)
    return;
  proxy_->queueForceAt(detail::toBullet(force), detail::toBullet(worldPoint), mode == ForceMode::Impulse);
}

void Rigidbody::wakeUp() {
  if (proxy_) proxy_->wake();
}

// Only Bullet's full sleep state counts; a body that merely wants to deactivate still reads as
// awake.
bool Rigidbody::isSleeping() const { return proxy_ && proxy_->body().getActivationState() == ISLAND_SLEEPING; }

Vec3 Rigidbody::centerOfMass() const {
  // Without a proxy there is no computed centre to read, so the override is returned if set, else
  // zero.
  if (!proxy_) return overrides_.centerOfMassSet ? overrides_.centerOfMass : Vec3{};
  proxy_->world().sync();
  return detail::toEngine(proxy_->principal().getOrigin());
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (!proxy_) return transform().transformPoint(centerOfMass());
  proxy_->world().sync();
  return detail::toEngine(proxy_->body().getCenterOfMassPosition());
}

Vec3 Rigidbody::inertiaTensor() const {
  if (!proxy_) return overrides_.inertiaSet ? overrides_.inertia : Vec3{};
  proxy_->world().sync();
  return detail::toEngine(proxy_->inertia());
}

void Rigidbody::setCenterOfMass(Vec3 local) {
  if (refuseNonFinite(detail::isFinite(local), "centre of mass")) return;
  // The flag, not the value, marks an override, so (0, 0, 0) is a valid centre that differs from
  // having none. Resetting clears the flag alone.
  overrides_.centerOfMassSet = true;
  overrides_.centerOfMass = local;
  pushMassOverrides();
}

void Rigidbody::resetCenterOfMass() {
  overrides_.centerOfMassSet = false;
  pushMassOverrides();
}

void Rigidbody::setInertiaTensor(Vec3 moments) {
  if (refuseNonFinite(detail::isFinite(moments), "inertia tensor")) return;
  overrides_.inertiaSet = true;
  overrides_.inertia = moments;
  pushMassOverrides();
}

void Rigidbody::resetInertiaTensor() {
  overrides_.inertiaSet = false;
  pushMassOverrides();
}

std::vector<Collider*> Rigidbody::compoundColliders() const {
  std::vector<Collider*> colliders;
  if (!proxy_) return colliders;
  proxy_->world().sync();
  // The cast relies on the body's collision shape being a compound, even for a single collider.
  const auto& compound = static_cast<const btCompoundShape&>(*proxy_->body().getCollisionShape());
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (const detail::ColliderProxy* child = detail::ColliderProxy::of(compound.getChildShape(i)))
      if (colliders.empty() || colliders.back() != &child->collider()) colliders.push_back(&child->collider());
  return colliders;
}

void Rigidbody::pushMassOverrides() {
  if (!proxy_) return;
  // Queue first, then sync: the sync takes in the refresh, so the new mass properties hold when
  // the setter returns.
  proxy_->queueMassRefresh();
  proxy_->world().sync();
}

void Rigidbody::onEnable() { joinWorld(); }
void Rigidbody::onDisable() { leaveWorld(); }

void Rigidbody::onParentChanged() {
  // A new parent in the same scene keeps the proxy and its motion state. For another scene the old
  // proxy must go first, since joining builds the new one before the assignment would destroy the
  // old.
  if (proxy_ && &proxy_->world().scene() != &gameObject().scene()) {
    leaveWorld();
    joinWorld();
  }
}

void Rigidbody::joinWorld() {
  detail::BulletWorld& world = detail::BulletWorld::of(gameObject().scene());
  proxy_ = std::make_unique<detail::BodyProxy>(world, *this);
  // Comes after the assignment because it needs the finished proxy.
  world.adoptDependents(*proxy_);
}

// Resetting an empty pointer does nothing, so the destructor can call this again after a disable.
void Rigidbody::leaveWorld() { proxy_.reset(); }

}  // namespace gw
