#include "engine/physics/detail/body_proxy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/detail/collider_proxy.h"
#include "engine/physics/detail/collision_filter.h"
#include "engine/physics/detail/joint_proxy.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace gw::detail {
namespace {

// Below these speeds for two seconds a body falls asleep; Bullet's defaults (0.8 m/s, 1 rad/s)
// would stop a slowly coasting wheel.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// Keeps every principal moment invertible, however thin the shapes.
constexpr float kMinInertiaPerMass = 1e-4f;

constexpr int kBodyMask = kBodyGroup | kStaticGroup;

// A body without colliders gets the inertia of a unit cube of its mass.
btVector3 unitCubeInertia(float mass) { return btVector3(1, 1, 1) * (mass / 6.0f); }

float dampingPerSecond(float drag) { return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f); }

}  // namespace

BodyProxy::BodyProxy(BulletWorld& world, Rigidbody& component)
    : world_(world),
      component_(component),
      transform_(component.transform()),
      compound_(),
      body_(btRigidBody::btRigidBodyConstructionInfo(component.mass(), nullptr, &compound_, btVector3(1, 1, 1))) {
  body_.setUserPointer(this);
  const Pose pose{transform_.position(), transform_.rotation()};
  const btTransform start =
      isFinite(pose.position) && isFinite(pose.rotation) ? toBullet(pose) : btTransform::getIdentity();
  body_.setWorldTransform(start);
  body_.setInterpolationWorldTransform(start);
  lastGoodPose_ = start;
  scale_ = transform_.lossyScale();
  transformVersion_ = versionChain(transform_, nullptr);
  body_.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  configureKind();
  applyMotionSettings();
  world_.dynamics().addRigidBody(&body_, kBodyGroup, kBodyMask);
  world_.addBody(*this);
  queueMassRefresh();
}

BodyProxy::~BodyProxy() {
  world_.unqueue(*this);
  for (ColliderProxy* c : std::vector<ColliderProxy*>(solids_)) c->orphan();
  for (ColliderProxy* t : std::vector<ColliderProxy*>(triggers_)) t->orphan();
  for (JointProxy* j : std::vector<JointProxy*>(joints_)) j->release();
  world_.wakeTouching(body_);
  world_.dynamics().removeRigidBody(&body_);
  world_.removeBody(*this);
}

// ---- compound ----

// Children change in the list at once and in the compound at the body's refresh, in the same
// sync, so that a body taking in thousands of colliders builds its child tree once. Nothing
// reads the compound's children in between: steps and queries sync first.
void BodyProxy::addSolid(ColliderProxy& collider) {
  collider.setChildIndex(static_cast<int>(solids_.size()));
  solids_.push_back(&collider);
  queueMassRefresh();
}

void BodyProxy::removeSolid(ColliderProxy& collider) {
  const auto index = static_cast<std::size_t>(collider.childIndex());
  solids_[index] = solids_.back();
  solids_[index]->setChildIndex(static_cast<int>(index));
  solids_.pop_back();
  collider.setChildIndex(-1);
  lostSolids_ = true;
  queueMassRefresh();
}

void BodyProxy::solidMoved(ColliderProxy&) { queueMassRefresh(); }

void BodyProxy::addTrigger(ColliderProxy& trigger) { triggers_.push_back(&trigger); }
void BodyProxy::removeTrigger(ColliderProxy& trigger) { std::erase(triggers_, &trigger); }
void BodyProxy::removeJoint(JointProxy& joint) { std::erase(joints_, &joint); }

void BodyProxy::queueMassRefresh() { world_.queue(*this); }

// ---- mass ----

btVector3 BodyProxy::computeInertia(const std::vector<float>& volumes, btTransform& principal) {
  const float mass = component_.mass();
  const Rigidbody::MassOverrides& overrides = component_.overrides_;
  principal.setIdentity();
  btVector3 inertia = unitCubeInertia(mass);
  if (!volumes.empty()) {
    float totalVolume = 0;
    for (const float v : volumes) totalVolume += v;
    // Uniform density: each child's share of the mass follows its volume.
    std::vector<btScalar> masses;
    masses.reserve(volumes.size());
    for (const float v : volumes) masses.push_back(mass * v / totalVolume);
    compound_.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
  }
  if (overrides.centerOfMassSet) principal.setOrigin(toBullet(overrides.centerOfMass));
  if (overrides.inertiaSet) inertia = toBullet(overrides.inertia);
  inertia.setMax(btVector3(1, 1, 1) * (kMinInertiaPerMass * mass));
  return inertia;
}

// The compound's children as the list stands, in the object's frame first (the principal axes
// are found from them), then in the centre-of-mass frame Bullet wants.
void BodyProxy::rebuildCompound() {
  std::vector<ChildCompound::Child> children;
  std::vector<float> volumes;
  children.reserve(solids_.size());
  volumes.reserve(solids_.size());
  for (const ColliderProxy* c : solids_) c->appendParts(children, volumes);
  compound_.assign(children);
  inertia_ = computeInertia(volumes, principal_);
  const btTransform toCenter = principal_.inverse();
  std::vector<btTransform> centered;
  centered.reserve(children.size());
  for (const ChildCompound::Child& child : children) centered.push_back(toCenter * child.pose);
  compound_.setPoses(centered);
}

void BodyProxy::refreshMassProperties() {
  // Bullet wakes nothing when a support goes away; once per body, however many children left.
  if (lostSolids_) world_.wakeTouching(body_);
  lostSolids_ = false;
  const btTransform objectWorld = objectWorldTransform();
  const btVector3 oldCenter = body_.getCenterOfMassPosition();
  rebuildCompound();

  const btTransform centered = objectWorld * principal_;
  body_.setWorldTransform(centered);
  body_.setInterpolationWorldTransform(centered);
  lastGoodPose_ = centered;
  // The same motion seen from the new centre.
  body_.setLinearVelocity(body_.getLinearVelocity() +
                          body_.getAngularVelocity().cross(body_.getCenterOfMassPosition() - oldCenter));
  if (!component_.isKinematic()) {
    body_.setMassProps(component_.mass(), inertia_);
    body_.updateInertiaTensor();
    body_.activate(true);
  }
  world_.dynamics().updateSingleAabb(&body_);
  world_.dropContacts(body_);
  for (JointProxy* j : joints_) j->refitFrames();
}

// ---- settings ----

// Bullet marks a zero-mass body static; a kinematic one must not stay marked, or it is left
// out of the bodies the world moves and wakes.
void BodyProxy::configureKind() {
  const int flags =
      body_.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (component_.isKinematic()) {
    body_.setMassProps(0, btVector3(0, 0, 0));
    // The solver reads the world-space inverse inertia: left stale, a "kinematic" body would
    // still give way to the constraints holding things to it.
    body_.updateInertiaTensor();
    body_.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_.setLinearVelocity(btVector3(0, 0, 0));
    body_.setAngularVelocity(btVector3(0, 0, 0));
    body_.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body_.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  } else {
    body_.setCollisionFlags(flags);
    body_.setMassProps(component_.mass(), inertia_);
    body_.updateInertiaTensor();
  }
  body_.forceActivationState(ACTIVE_TAG);
  body_.setDeactivationTime(0);
}

// Bullet only takes a change of kind when the body is added again (checked: a body switched in
// place never falls). Its constraints stay registered meanwhile.
void BodyProxy::applyKind() {
  world_.dynamics().removeRigidBody(&body_);
  configureKind();
  world_.dynamics().addRigidBody(&body_, kBodyGroup, kBodyMask);
  applyMotionSettings();
  world_.dynamics().updateSingleAabb(&body_);
}

void BodyProxy::applyMotionSettings() {
  const int flags = body_.getFlags();
  if (component_.useGravity()) {
    body_.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    body_.setGravity(world_.dynamics().getGravity());
  } else {
    body_.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body_.setGravity(btVector3(0, 0, 0));
  }
  body_.setDamping(dampingPerSecond(component_.drag()), dampingPerSecond(component_.angularDrag()));
  if (component_.freezeRotation()) {
    body_.setAngularFactor(0);
    body_.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    body_.setAngularFactor(1);
  }
}

// ---- poses ----

void BodyProxy::pollTransform() {
  const std::uint64_t version = versionChain(transform_, nullptr);
  if (version == transformVersion_) return;
  transformVersion_ = version;
  const Vec3 scale = transform_.lossyScale();
  if (!approximatelyEqual(scale, scale_)) {
    scale_ = scale;
    for (const auto* list : {&solids_, &triggers_}) {
      for (ColliderProxy* c : *list) {
        c->markShapeDirty();
        world_.queue(*c);
      }
    }
  }
  const Pose pose{transform_.position(), transform_.rotation()};
  if (!isFinite(pose.position) || !isFinite(pose.rotation)) {
    logWarning("'" + transform_.gameObject().name() + "' was given a non-finite pose; its body stays where it was");
    return;
  }
  teleport(pose);
}

void BodyProxy::teleport(const Pose& objectPose) {
  const btTransform centered = toBullet(objectPose) * principal_;
  body_.setWorldTransform(centered);
  body_.setInterpolationWorldTransform(centered);
  if (component_.isKinematic()) {
    // Bullet derives a kinematic body's velocity from its previous pose: a jump is no motion.
    body_.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body_.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  }
  lastGoodPose_ = centered;
  body_.activate(true);
  world_.dynamics().updateSingleAabb(&body_);
  followWithTriggers();
}

bool BodyProxy::writeBack() {
  if (component_.isKinematic()) return false;
  const bool active = body_.isActive();
  // The step that put a body to sleep still moved it.
  if (!active && !awakeLastStep_) return false;
  awakeLastStep_ = active;
  if (!isFinite(body_.getWorldTransform()) || !isFinite(body_.getLinearVelocity()) ||
      !isFinite(body_.getAngularVelocity())) {
    putToSleepAtLastGoodPose();
    return false;
  }
  lastGoodPose_ = body_.getWorldTransform();
  const Pose pose = toEngine(objectWorldTransform());
  transform_.setPositionAndRotation(pose.position, pose.rotation);
  followWithTriggers();
  return true;
}

void BodyProxy::recordTransformVersion() { transformVersion_ = versionChain(transform_, nullptr); }

void BodyProxy::putToSleepAtLastGoodPose() {
  logError("The body of '" + transform_.gameObject().name() +
           "' became non-finite; it is put to sleep at its last good pose");
  body_.setWorldTransform(lastGoodPose_);
  body_.setInterpolationWorldTransform(lastGoodPose_);
  body_.setLinearVelocity(btVector3(0, 0, 0));
  body_.setAngularVelocity(btVector3(0, 0, 0));
  body_.clearForces();
  body_.forceActivationState(ISLAND_SLEEPING);
  awakeLastStep_ = false;
  world_.dynamics().updateSingleAabb(&body_);
}

void BodyProxy::followWithTriggers() {
  if (triggers_.empty()) return;
  const btTransform objectWorld = objectWorldTransform();
  for (ColliderProxy* t : triggers_) t->follow(objectWorld);
}

// ---- forces ----

void BodyProxy::queueForce(const btVector3& force, bool impulse) {
  (impulse ? impulses_ : forces_).central += force;
  wake();
}

void BodyProxy::queueForceAt(const btVector3& force, const btVector3& point, bool impulse) {
  QueuedForces& q = impulse ? impulses_ : forces_;
  q.atPoints += force;
  q.moment += point.cross(force);
  wake();
}

// Point forces are kept as a sum and a moment about the origin, so the torque is taken about
// the centre of mass as it stands at the step.
void BodyProxy::applyQueuedForces() {
  if (!component_.isKinematic()) {
    const btVector3 center = body_.getCenterOfMassPosition();
    body_.applyCentralForce(forces_.central + forces_.atPoints);
    body_.applyTorque(forces_.moment - center.cross(forces_.atPoints));
    body_.applyCentralImpulse(impulses_.central + impulses_.atPoints);
    body_.applyTorqueImpulse(impulses_.moment - center.cross(impulses_.atPoints));
  }
  forces_.clear();
  impulses_.clear();
}

void BodyProxy::wake() { body_.activate(true); }

}  // namespace gw::detail
