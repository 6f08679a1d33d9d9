#pragma once
// JointProxy: a HingeJoint's constraint in one physics world (private). The constraint is
// rebuilt from the joint's settings whenever they change, keeps its frames on either body's
// centre of mass, and is dropped while either body is missing.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>

#include "engine/physics/detail/world_slot.h"

namespace gw {
class HingeJoint;
class Rigidbody;
}  // namespace gw

namespace gw::detail {

class BodyProxy;
class BulletWorld;
class DrivenHinge;

class JointProxy {
 public:
  // Queues itself; the world builds the constraint at its next sync.
  JointProxy(BulletWorld& world, HingeJoint& joint);
  ~JointProxy();
  JointProxy(const JointProxy&) = delete;
  JointProxy& operator=(const JointProxy&) = delete;

  BulletWorld& world() const { return world_; }
  HingeJoint& joint() const { return joint_; }
  bool refersTo(const Rigidbody& body) const;
  void rebuild();
  // Either body's centre of mass or scale changed: the frames follow, the constraint stays.
  void refitFrames();
  // Called by a body that goes away or changes: drop the constraint and wait for a rebuild.
  void release();
  // Before a step: motor or spring from the joint's current settings.
  void drive(float dt);

  WorldSlot worldSlot;  // kept by the world

 private:
  // The hinge's frames in the centre-of-mass frames of A and of B (or the world).
  struct Frames {
    btTransform inA;
    btTransform inB;
  };
  Frames framesOn(const BodyProxy& a, const BodyProxy* b) const;
  void removeConstraint();

  BulletWorld& world_;
  HingeJoint& joint_;
  BodyProxy* bodyA_ = nullptr;
  BodyProxy* bodyB_ = nullptr;  // null: held to the world
  std::unique_ptr<DrivenHinge> constraint_;
};

}  // namespace gw::detail
