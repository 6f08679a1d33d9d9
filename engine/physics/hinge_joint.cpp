/*
 * Stores a hinge's settings and keeps its JointProxy, which lives from onEnable to onDisable, in
 * step with them. Setters that affect the constraint's frames queue the proxy for a rebuild, while
 * those for motor and spring only store, since the proxy reads these values before a step. The
 * rest rotation ties the parts together: captureRestPose sets it, the proxy builds its frames from
 * it and angle measures from it.
 */
#include "engine/physics/hinge_joint.h"

#include <cmath>
#include <string>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/detail/joint_proxy.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace gw {
namespace {

bool isFinite(const JointMotor& m) { return std::isfinite(m.targetVelocity) && std::isfinite(m.force); }
bool isFinite(const JointSpring& s) {
  return std::isfinite(s.spring) && std::isfinite(s.damper) && std::isfinite(s.targetPosition);
}

}  // namespace

// Whether a body was asked for is kept apart from the handle, so a connected body that is later
// destroyed leaves the hinge without a constraint instead of pinning it to the world.
HingeJoint::HingeJoint(HingeJointDef def)
    : connectedBody_(def.connectedBody),
      hasConnectedBody_(def.connectedBody != nullptr),
      anchor_(def.anchor),
      axis_(def.axis),
      autoConfigure_(def.autoConfigureConnectedAnchor),
      connectedAnchor_(def.connectedAnchor),
      useMotor_(def.useMotor),
      motor_(def.motor),
      useSpring_(def.useSpring),
      spring_(def.spring) {}

HingeJoint::~HingeJoint() { leaveWorld(); }

// Returns true when the value is refused, so the setter leaves early and the old setting stays.
bool HingeJoint::refuseNonFinite(bool finite, const char* what) const {
  if (finite) return false;
  logWarning("The HingeJoint on '" + gameObject().name() + "' refused a non-finite " + what);
  return true;
}

// The new body must be stored first, since both the rest pose and the connected anchor are
// computed against it.
void HingeJoint::setConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  hasConnectedBody_ = body != nullptr;
  captureRestPose();
  configureConnectedAnchor();
  requestRebuild();
}

void HingeJoint::setAnchor(Vec3 anchor) {
  if (refuseNonFinite(detail::isFinite(anchor), "anchor")) return;
  anchor_ = anchor;
  configureConnectedAnchor();
  requestRebuild();
}

void HingeJoint::setAxis(Vec3 axis) {
  if (refuseNonFinite(detail::isFinite(axis), "axis")) return;
  axis_ = axis;
  requestRebuild();
}

void HingeJoint::setAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigure_ = automatic;
  configureConnectedAnchor();
  requestRebuild();
}

// While auto-configuration is on, this value lasts only until the next enable, anchor change or
// change of connected body recomputes it.
void HingeJoint::setConnectedAnchor(Vec3 anchor) {
  if (refuseNonFinite(detail::isFinite(anchor), "connected anchor")) return;
  connectedAnchor_ = anchor;
  requestRebuild();
}

void HingeJoint::setUseMotor(bool use) { useMotor_ = use; }

void HingeJoint::setMotor(const JointMotor& motor) {
  if (refuseNonFinite(isFinite(motor), "motor")) return;
  motor_ = motor;
}

void HingeJoint::setUseSpring(bool use) { useSpring_ = use; }

void HingeJoint::setSpring(const JointSpring& spring) {
  if (refuseNonFinite(isFinite(spring), "spring")) return;
  spring_ = spring;
}

Quat HingeJoint::connectedRotation() const {
  const Rigidbody* body = connectedBody_.get();
  return body ? body->transform().rotation() : Quat::identity();
}

// The twist about the axis of the rotation taken since the rest pose.
float HingeJoint::angle() const {
  const Quat relative = connectedRotation().inverse() * transform().rotation();
  const Quat turn = restRotation_.inverse() * relative;
  const Vec3 axis = axis_.normalized();
  // Only the part along the axis counts, so a tilt off the axis adds nothing to the sum. The
  // doubled arctangent can pass a half turn: an axis part of 0.5 with w = -0.866 gives 300
  // degrees, which the remainder folds to -60.
  const float radians = 2 * std::atan2(turn.x * axis.x + turn.y * axis.y + turn.z * axis.z, turn.w);
  return std::remainder(radians, 2 * kPi) * kRad2Deg;
}

float HingeJoint::velocity() const {
  const Rigidbody* own = gameObject().getComponent<Rigidbody>();
  const Rigidbody* connected = connectedBody_.get();
  // A side without a Rigidbody counts as standing still.
  const Vec3 relative = (own ? own->angularVelocity() : Vec3{}) - (connected ? connected->angularVelocity() : Vec3{});
  return dot(relative, transform().transformDirection(axis_.normalized())) * kRad2Deg;
}

// With the connected body at 30 degrees and this one at 50 about the same axis, the rest rotation
// is 20 degrees and angle reads 0 there.
void HingeJoint::captureRestPose() {
  restRotation_ = (connectedRotation().inverse() * transform().rotation()).normalized();
}

// Goes through world space, so both anchors name the same point in the current pose and a rebuild
// does not pull the bodies together. Without a body the world point itself is stored.
void HingeJoint::configureConnectedAnchor() {
  if (!autoConfigure_) return;
  const Vec3 worldAnchor = transform().transformPoint(anchor_);
  const Rigidbody* body = connectedBody_.get();
  connectedAnchor_ = body ? body->transform().inverseTransformPoint(worldAnchor) : worldAnchor;
}

// A disabled joint has no proxy and needs no request, because a new proxy queues itself.
void HingeJoint::requestRebuild() {
  if (proxy_) proxy_->world().queue(*proxy_);
}

void HingeJoint::onEnable() {
  captureRestPose();
  configureConnectedAnchor();
  joinWorld();
}

void HingeJoint::onDisable() { leaveWorld(); }

// A proxy is bound to one world, so only a change of scene replaces it. The rest pose and
// connected anchor are left as they were.
void HingeJoint::onParentChanged() {
  if (proxy_ && &proxy_->world().scene() != &gameObject().scene()) {
    leaveWorld();
    joinWorld();
  }
}

void HingeJoint::joinWorld() {
  proxy_ = std::make_unique<detail::JointProxy>(detail::BulletWorld::of(gameObject().scene()), *this);
}

void HingeJoint::leaveWorld() { proxy_.reset(); }

}  // namespace gw
