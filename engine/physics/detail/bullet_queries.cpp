// The queries of one BulletWorld: filtering by layer and trigger setting, per compound child.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <algorithm>

#include "engine/physics/box_set_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/detail/collider_proxy.h"
#include "engine/physics/detail/collision_filter.h"
#include "engine/physics/detail/shape_factory.h"

namespace gw::detail {
namespace {

// A sweep that starts touching a collider reports it at (nearly) zero distance; such hits are
// left out, as a caster standing inside a shape expects.
constexpr float kStartOverlapDistance = 1e-4f;

// Objects outside the query-only group pass whatever the setting; it is read again for each
// candidate, so a change applies from the next query.
bool triggerAllowed(const btBroadphaseProxy* proxy) {
  return !(proxy->m_collisionFilterGroup & kQueryOnlyGroup) || CollisionSettings::queriesHitTriggers();
}

// A null collider is never in the mask, so callers need no test of their own. Layer 3 with mask
// 0b1010 gives 0b1010 >> 3 = 1 and passes; layer 2 gives 0b10, whose low bit is 0, and fails.
bool inMask(const ColliderProxy* collider, LayerMask mask) { return collider && ((mask >> collider->layer()) & 1u); }

// Rays and sweeps name the compound child by index; other objects are one shape each.
const btCollisionShape* shapeHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  const btCollisionShape* shape = object->getCollisionShape();
  // For a compound, m_triangleIndex carries the child index. Without shape info the compound
  // itself is returned.
  if (shape->isCompound() && info)
    shape = static_cast<const btCompoundShape*>(shape)->getChildShape(info->m_triangleIndex);
  return shape;
}

ColliderProxy* colliderHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  return ColliderProxy::of(shapeHit(object, info));
}

btTransform shapeWorldTransform(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape->isCompound() || !info) return object.getWorldTransform();
  // A child's transform is relative to its compound, so the object's world transform goes on the
  // left.
  return object.getWorldTransform() *
         static_cast<const btCompoundShape*>(shape)->getChildTransform(info->m_triangleIndex);
}

// Bullet's robust ray-versus-convex test stops a few millimetres short of a box (its exact
// variant misses rays along the seams between compound children). Once Bullet has found the
// box, the slab test gives the exact entry point and face.
bool refineBoxHit(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                  btCollisionWorld::LocalRayResult& result) {
  const btCollisionShape* shape = shapeHit(&object, result.m_localShapeInfo);
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  // The margin is part of the box's real size; half extents without it would put the faces too
  // deep.
  const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
  const btTransform box = shapeWorldTransform(object, result.m_localShapeInfo);
  const btVector3 origin = box.invXform(from);
  // The basis is a pure rotation, so its transpose is its inverse. The vector keeps the ray's full
  // length, which makes the slab values below fractions of the ray, as Bullet's hit fractions are.
  const btVector3 along = box.getBasis().transpose() * (to - from);
  // The ray is inside the box between enter and leave. With half extent 1 on x and a ray from x =
  // -5 to 5, origin is -5 and along 10: near = 4 / 10 = 0.4 and far = 6 / 10 = 0.6, so it enters
  // at 0.4 through the x slab.
  btScalar enter = 0, leave = 1;
  int face = -1;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces either misses the box or is not limited by them;
    // skipping the axis also avoids dividing by nearly zero.
    if (btFabs(along[axis]) < SIMD_EPSILON) {
      if (btFabs(origin[axis]) > half[axis]) return false;
      continue;
    }
    btScalar near = (-half[axis] - origin[axis]) / along[axis];
    btScalar far = (half[axis] - origin[axis]) / along[axis];
    // A ray running towards the negative side meets the positive face first.
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      face = axis;
    }
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  if (face < 0) return false;  // starts inside
  btVector3 normal(0, 0, 0);
  // The face that was entered looks against the ray: moving towards +x hits the -x face.
  normal[face] = along[face] > 0 ? -1 : 1;
  result.m_hitFraction = enter;
  // Despite the field's name this is a world-space normal; the caller has to pass that on to
  // Bullet.
  result.m_hitNormalLocal = box.getBasis() * normal;
  return true;
}

class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, LayerMask mask)
      : ClosestRayResultCallback(from, to), mask_(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return triggerAllowed(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    ColliderProxy* collider = colliderHit(result.m_collisionObject, result.m_localShapeInfo);
    // Returning the current closest fraction rejects the hit without shortening the ray, so
    // colliders behind it can still be found.
    if (!inMask(collider, mask_)) return m_closestHitFraction;
    // Works on a copy; if the refinement declines, it has written nothing and Bullet's own hit is
    // used.
    btCollisionWorld::LocalRayResult exact = result;
    if (refineBoxHit(m_rayFromWorld, m_rayToWorld, *result.m_collisionObject, exact)) {
      // The exact entry can lie beyond a hit already taken, even though Bullet's estimate was
      // nearer. The base class expects fractions no greater than the closest one.
      if (exact.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
      // The refined normal is already in world space; without this the base class would rotate it
      // a second time.
      normalInWorldSpace = true;
    }
    // Set together with the base class's hit data, so that both describe the same collider.
    hit = collider;
    return ClosestRayResultCallback::addSingleResult(exact, normalInWorldSpace);
  }

  ColliderProxy* hit = nullptr;

 private:
  LayerMask mask_;
};

class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btVector3& from, const btVector3& to, LayerMask mask)
      : ClosestConvexResultCallback(from, to), mask_(mask), length_((to - from).length()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return triggerAllowed(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    ColliderProxy* collider = colliderHit(result.m_hitCollisionObject, result.m_localShapeInfo);
    // The fraction is turned into a distance first: on a 10 m sweep, hits below fraction 0.00001
    // are left out. In a sweep of zero length each hit has distance 0 and is left out.
    if (!inMask(collider, mask_) || result.m_hitFraction * length_ < kStartOverlapDistance) return m_closestHitFraction;
    hit = collider;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  ColliderProxy* hit = nullptr;

 private:
  LayerMask mask_;
  btScalar length_;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject& query, LayerMask mask) : query_(query), mask_(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return triggerAllowed(proxy); }

  // Either side may be the query box; the other side's wrapper carries the child shape. Several
  // points arrive per pair.
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet can also report pairs that are close but still apart; a positive distance is a gap,
    // not an overlap.
    if (point.getDistance() > 0) return 0;
    const btCollisionObjectWrapper* other = a->getCollisionObject() == &query_ ? b : a;
    ColliderProxy* collider = ColliderProxy::of(other->getCollisionShape());
    if (!inMask(collider, mask_)) return 0;
    if (std::find(met.begin(), met.end(), collider) == met.end()) met.push_back(collider);
    return 0;
  }

  std::vector<ColliderProxy*> met;  // in the order first met

 private:
  const btCollisionObject& query_;
  LayerMask mask_;
};

}  // namespace

// Leaves hit untouched when it returns false. The distance is the hit fraction times the length of
// the segment: 0.25 of a 20 m ray is 5 m.
bool BulletWorld::raycast(Vec3 from, Vec3 to, LayerMask mask, QueryHit& hit) {
  RayCallback callback(toBullet(from), toBullet(to), mask);
  dynamics_->rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
  if (!callback.hasHit() || !callback.hit) return false;
  hit = {callback.hit, toEngine(callback.m_hitPointWorld), toEngine(callback.m_hitNormalWorld).normalized(),
         callback.m_closestHitFraction * distance(from, to)};
  return true;
}

bool BulletWorld::sphereCast(Vec3 from, Vec3 to, float radius, LayerMask mask, QueryHit& hit) {
  const btSphereShape sphere(radius);
  SweepCallback callback(toBullet(from), toBullet(to), mask);
  // A sphere looks the same in any rotation, so both ends use the identity.
  const btTransform start(btQuaternion::getIdentity(), callback.m_convexFromWorld);
  const btTransform end(btQuaternion::getIdentity(), callback.m_convexToWorld);
  dynamics_->convexSweepTest(&sphere, start, end, callback);
  if (!callback.hasHit() || !callback.hit) return false;
  // The distance is how far the sphere's centre travelled, not how far the hit point is from the
  // start.
  hit = {callback.hit, toEngine(callback.m_hitPointWorld), toEngine(callback.m_hitNormalWorld).normalized(),
         callback.m_closestHitFraction * distance(from, to)};
  return true;
}

void BulletWorld::overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask,
                             std::vector<Collider*>& found) {
  // Query keeps a bare pointer to this shape, so the box has to outlive it.
  const std::unique_ptr<btBoxShape> box = makeBox(toBullet(halfExtents));
  btCollisionObject query;
  query.setCollisionShape(box.get());
  query.setWorldTransform(toBullet(Pose{center, rotation}));
  OverlapCallback callback(query, mask);
  // The query object is never added to the world; it is tested just for this call.
  dynamics_->contactTest(&query, callback);
  for (ColliderProxy* met : callback.met) {
    // A box set stands for many boxes, so it gets the query box and reports for itself. Other
    // colliders are appended unless already in the list, which is not cleared first: a caller can
    // gather several queries into one list.
    if (BoxSetCollider* set = met->boxSet()) {
      set->reportOverlap(center, halfExtents, rotation, found);
    } else if (std::find(found.begin(), found.end(), &met->collider()) == found.end()) {
      found.push_back(&met->collider());
    }
  }
}

}  // namespace gw::detail
