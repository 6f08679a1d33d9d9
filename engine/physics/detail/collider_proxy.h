#pragma once
// ColliderProxy: a collider's presence in one physics world (private). It owns the collider's
// Bullet shape and, for static colliders and triggers, its own collision object; a solid
// collider under a body is a child of that body's compound instead. A box set's shape is a
// compound of its boxes; under a body each box is a child of the body's compound itself.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/physics/detail/child_compound.h"
#include "engine/physics/detail/world_slot.h"

namespace gw {
class BoxSetCollider;
class Collider;
class Transform;
}  // namespace gw

namespace gw::detail {

class BodyProxy;
class BulletWorld;

class ColliderProxy {
 public:
  // Queues itself; the world places it at its next sync.
  ColliderProxy(BulletWorld& world, Collider& collider);
  ~ColliderProxy();
  ColliderProxy(const ColliderProxy&) = delete;
  ColliderProxy& operator=(const ColliderProxy&) = delete;

  static ColliderProxy* of(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderProxy*>(shape->getUserPointer()) : nullptr;
  }

  BulletWorld& world() const { return world_; }
  Collider& collider() const { return collider_; }
  BoxSetCollider* boxSet() const { return boxSet_; }
  int layer() const;
  BodyProxy* owner() const { return owner_; }

  // Placement, run by the world's sync: finds the owner, rebuilds the shape if needed, and
  // attaches or moves itself accordingly.
  void markShapeDirty() { shapeDirty_ = true; }
  void refresh();
  // Whether its transforms changed since it was last placed.
  bool moved() const;
  // Called by a body that goes away: forget it and wait to be placed again.
  void orphan();
  // For triggers on a body: follow the body's object frame.
  void follow(const btTransform& ownerObjectWorld);

  // Compound membership, kept by the owner. Its parts are its shape, or each box of a set.
  btCollisionShape& shape() const { return *shape_; }
  const btTransform& poseInOwner() const { return poseInOwner_; }
  void appendParts(std::vector<ChildCompound::Child>& parts, std::vector<float>& volumes) const;
  int childIndex() const { return childIndex_; }
  void setChildIndex(int index) { childIndex_ = index; }

  WorldSlot worldSlot;  // kept by the world

 private:
  void detach();
  void attach(BodyProxy* owner, bool trigger);
  void move();
  void rebuildShape();
  void rebuildBoxSet();
  void placeOwnObject(const btTransform& world);
  std::uint64_t chainVersion() const;
  btTransform worldPose() const;
  btTransform poseIn(const BodyProxy& owner) const;

  BulletWorld& world_;
  Collider& collider_;
  const Transform& transform_;
  BoxSetCollider* const boxSet_;  // when the collider is one
  std::unique_ptr<btCollisionShape> shape_;
  std::vector<std::unique_ptr<btBoxShape>> boxes_;  // of a set, the children of shape_
  std::vector<float> boxVolumes_;
  btVector3 offset_;  // shape centre in the object's unscaled frame
  Vec3 shapeScale_;
  float volume_ = 0;  // of all its parts
  bool shapeDirty_ = true;
  bool placed_ = false;
  bool trigger_ = false;
  bool inCompound_ = false;  // a solid part of owner_'s compound
  BodyProxy* owner_ = nullptr;
  int childIndex_ = -1;
  btTransform poseInOwner_ = btTransform::getIdentity();
  std::unique_ptr<btCollisionObject> object_;  // static colliders and triggers
  std::uint64_t placedVersion_ = 0;
};

// Sum of the local versions from `from` up to (not including) `stop`; null walks to the root.
// Versions only grow, so the sum changes exactly when one of those transforms changed.
std::uint64_t versionChain(const Transform& from, const Transform* stop);

}  // namespace gw::detail
