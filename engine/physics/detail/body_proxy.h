#pragma once
// BodyProxy: a Rigidbody's presence in one physics world (private). It owns the Bullet body and
// its compound shape; the solid colliders below the body are the compound's children, its
// triggers follow it. Bullet's body frame is the centre-of-mass frame, `principal_` away from
// the object's own frame, so the object keeps its origin whatever the centre of mass.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/child_compound.h"
#include "engine/physics/detail/world_slot.h"

namespace gw {
class Rigidbody;
class Transform;
}  // namespace gw

namespace gw::detail {

class BulletWorld;
class ColliderProxy;
class JointProxy;

class BodyProxy {
 public:
  BodyProxy(BulletWorld& world, Rigidbody& component);
  // Releases its colliders and joints, which wait to be placed again.
  ~BodyProxy();
  BodyProxy(const BodyProxy&) = delete;
  BodyProxy& operator=(const BodyProxy&) = delete;

  BulletWorld& world() const { return world_; }
  Rigidbody& component() const { return component_; }
  const Transform& transform() const { return transform_; }
  btRigidBody& body() { return body_; }
  const btRigidBody& body() const { return body_; }
  const btTransform& principal() const { return principal_; }
  const btVector3& inertia() const { return inertia_; }
  btTransform objectWorldTransform() const { return body_.getWorldTransform() * principal_.inverse(); }

  // Compound children and followers; any change queues a mass refresh, which puts the
  // children into the compound.
  void addSolid(ColliderProxy& collider);
  void removeSolid(ColliderProxy& collider);
  void solidMoved(ColliderProxy& collider);
  void addTrigger(ColliderProxy& trigger);
  void removeTrigger(ColliderProxy& trigger);
  void addJoint(JointProxy& joint) { joints_.push_back(&joint); }
  void removeJoint(JointProxy& joint);

  // Centre of mass, inertia and child frames from the current colliders and settings.
  void refreshMassProperties();
  void queueMassRefresh();
  WorldSlot worldSlot;  // kept by the world

  // Settings of the component, applied at once.
  void applyKind();  // kinematic or dynamic, as the component says now
  void applyMotionSettings();

  // Transforms changed by code teleport the body; returns quietly when nothing changed.
  void pollTransform();
  void teleport(const Pose& objectPose);
  // After a step: write the pose back (dynamic bodies that moved) and guard against blow-ups.
  bool writeBack();
  void recordTransformVersion();

  void queueForce(const btVector3& force, bool impulse);
  void queueForceAt(const btVector3& force, const btVector3& point, bool impulse);
  void applyQueuedForces();
  void wake();

 private:
  struct QueuedForces {
    btVector3 central{0, 0, 0};
    btVector3 atPoints{0, 0, 0};
    btVector3 moment{0, 0, 0};  // sum of point x force, about the world origin
    void clear() { *this = {}; }
  };

  void configureKind();
  btVector3 computeInertia(const std::vector<float>& volumes, btTransform& principal);
  void rebuildCompound();
  void putToSleepAtLastGoodPose();
  void followWithTriggers();

  BulletWorld& world_;
  Rigidbody& component_;
  Transform& transform_;
  ChildCompound compound_;
  btRigidBody body_;
  btTransform principal_ = btTransform::getIdentity();
  btVector3 inertia_{1, 1, 1};
  std::vector<ColliderProxy*> solids_;  // by compound child index, as of the next refresh
  bool lostSolids_ = false;             // since the last refresh
  std::vector<ColliderProxy*> triggers_;
  std::vector<JointProxy*> joints_;
  std::uint64_t transformVersion_ = 0;
  Vec3 scale_;
  bool awakeLastStep_ = true;
  btTransform lastGoodPose_;
  QueuedForces forces_, impulses_;
};

}  // namespace gw::detail
