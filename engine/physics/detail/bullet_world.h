#pragma once
// BulletWorld: the private state behind a scene's PhysicsWorld. It owns the Bullet world and
// lists every registered body, collider and joint; nothing that drives the simulation depends
// on pointer order, so the same calls always give the same run. Proxies belong to their
// components and register here for their lifetime; structural changes are queued and applied
// by sync(), which runs before every step and every query.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/physics/detail/collision_filter.h"
#include "engine/physics/detail/soft_row_solver.h"
#include "engine/physics/physics.h"

namespace gw {
class Collider;
class GameObject;
class Rigidbody;
class Scene;
class Transform;
}  // namespace gw

namespace gw::detail {

class BodyProxy;
class ColliderProxy;
class JointProxy;

struct QueryHit {
  ColliderProxy* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

class BulletWorld {
 public:
  static constexpr float kGravity = -9.81f;

  explicit BulletWorld(Scene& scene);
  // Components still registered here live in another scene by now: they move to its world.
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  static BulletWorld& of(Scene& scene);

  Scene& scene() const { return scene_; }
  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

  void step(float dt);
  void sync();

  // Queries on this world alone; sync() first.
  bool raycast(Vec3 from, Vec3 to, LayerMask mask, QueryHit& hit);
  bool sphereCast(Vec3 from, Vec3 to, float radius, LayerMask mask, QueryHit& hit);
  void overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask, std::vector<Collider*>& found);

  // Registries (proxies call these for themselves).
  void addBody(BodyProxy& body);
  void removeBody(BodyProxy& body);
  void addCollider(ColliderProxy& collider);
  void removeCollider(ColliderProxy& collider);
  void addJoint(JointProxy& joint);
  void removeJoint(JointProxy& joint);
  void queue(ColliderProxy& collider);
  void queue(BodyProxy& body);
  void queue(JointProxy& joint);
  void unqueue(ColliderProxy& collider);
  void unqueue(BodyProxy& body);
  void unqueue(JointProxy& joint);

  // The nearest enabled Rigidbody at or above the collider that is registered here.
  BodyProxy* ownerFor(const Collider& collider) const;
  // The body's proxy if it is registered here.
  BodyProxy* proxyOf(const Rigidbody* body) const;
  // A body joined: colliders below it and joints that name it are placed again.
  void adoptDependents(BodyProxy& body);
  // Bullet wakes nothing when a support goes away; this does.
  void wakeTouching(const btCollisionObject& object);
  // Cached contacts of an object whose shape changed are stale.
  void dropContacts(btCollisionObject& object);

 private:
  template <class Proxy>
  static void enlist(std::vector<Proxy*>& list, Proxy& item);
  template <class Proxy>
  static void delist(std::vector<Proxy*>& list, Proxy& item);
  template <class Proxy>
  static void enqueue(std::vector<Proxy*>& queue, Proxy& item);
  template <class Proxy>
  static void dequeue(std::vector<Proxy*>& queue, Proxy& item);
  template <class Proxy, class Process>
  static void drain(std::vector<Proxy*>& queue, Process process);

  void dropForbiddenContacts();
  void queueMovedColliders();
  void queueMovedBelow(const Transform& t, std::uint64_t since);
  void queueMovedIn(const Transform& t);
  void handOverSurvivors();

  Scene& scene_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<SoftRowSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  BodyPairFilter pairFilter_;

  std::vector<BodyProxy*> bodies_;
  // The registered bodies on each object that has any, so that ownerFor asks one table per
  // object on the way up instead of reading every component there. `only` is set while the
  // object has exactly one that is known; otherwise its components are looked through.
  struct BodiesOnObject {
    BodyProxy* only = nullptr;
    int count = 0;
  };
  std::unordered_map<const GameObject*, BodiesOnObject> bodiesOnObject_;
  std::vector<ColliderProxy*> colliders_;
  std::vector<BodyProxy*> written_;  // scratch: bodies whose pose the last step wrote back
  std::vector<JointProxy*> joints_;
  std::vector<ColliderProxy*> queuedColliders_;
  std::vector<BodyProxy*> queuedBodies_;
  std::vector<JointProxy*> queuedJoints_;
  std::uint64_t seenChangeCount_ = 0;
  std::uint64_t seenMatrixGeneration_ = 0;
};

}  // namespace gw::detail
