#include "engine/physics/detail/bullet_world.h"

#include <typeinfo>

#include "engine/physics/collider.h"
#include "engine/physics/detail/body_proxy.h"
#include "engine/physics/detail/collider_proxy.h"
#include "engine/physics/detail/joint_proxy.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace gw::detail {

template <class Proxy>
void BulletWorld::enlist(std::vector<Proxy*>& list, Proxy& item) {
  item.worldSlot.registryIndex_ = list.size();
  list.push_back(&item);
}

// Swaps the last entry into the gap: O(1), and still the same order for the same calls.
template <class Proxy>
void BulletWorld::delist(std::vector<Proxy*>& list, Proxy& item) {
  Proxy* last = list.back();
  list[item.worldSlot.registryIndex_] = last;
  last->worldSlot.registryIndex_ = item.worldSlot.registryIndex_;
  list.pop_back();
}

template <class Proxy>
void BulletWorld::enqueue(std::vector<Proxy*>& queue, Proxy& item) {
  WorldSlot& slot = item.worldSlot;
  if (slot.queued_) return;
  slot.queued_ = true;
  slot.queueIndex_ = queue.size();
  queue.push_back(&item);
}

// Leaves a gap rather than shifting the queue: tearing down thousands of queued colliders
// must not cost a pass over the queue each.
template <class Proxy>
void BulletWorld::dequeue(std::vector<Proxy*>& queue, Proxy& item) {
  WorldSlot& slot = item.worldSlot;
  if (!slot.queued_) return;
  slot.queued_ = false;
  queue[slot.queueIndex_] = nullptr;
}

// Processing may queue more of the same kind; those run in the same pass.
template <class Proxy, class Process>
void BulletWorld::drain(std::vector<Proxy*>& queue, Process process) {
  for (std::size_t i = 0; i < queue.size(); ++i) {
    Proxy* p = queue[i];
    if (!p) continue;
    p->worldSlot.queued_ = false;
    process(*p);
  }
  queue.clear();
}

BulletWorld::BulletWorld(Scene& scene)
    : scene_(scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<SoftRowSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())) {
  dynamics_->setGravity(btVector3(0, kGravity, 0));
  // Static colliders, triggers and resting bodies have their bounds refreshed when they move.
  dynamics_->setForceUpdateAllAabbs(false);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter_);
  seenMatrixGeneration_ = CollisionSettings::matrixGeneration();
}

BulletWorld::~BulletWorld() { handOverSurvivors(); }

BulletWorld& BulletWorld::of(Scene& scene) { return scene.service<PhysicsWorld>().state(); }

// Objects that moved to another scene without a callback (kept over a scene load) are still
// registered here when this scene goes; they continue in their new scene's world.
void BulletWorld::handOverSurvivors() {
  std::vector<Ref<HingeJoint>> joints;
  std::vector<Ref<Collider>> colliders;
  std::vector<Ref<Rigidbody>> bodies;
  for (JointProxy* j : joints_) joints.emplace_back(&j->joint());
  for (ColliderProxy* c : colliders_) colliders.emplace_back(&c->collider());
  for (BodyProxy* b : bodies_) bodies.emplace_back(&b->component());
  for (const auto& j : joints) j->leaveWorld();
  for (const auto& c : colliders) c->leaveWorld();
  for (const auto& b : bodies) b->leaveWorld();
  auto rejoin = [this](auto& component) {
    if (component && component->isActiveAndEnabled() && &component->gameObject().scene() != &scene_)
      component->joinWorld();
  };
  for (auto& b : bodies) rejoin(b);
  for (auto& c : colliders) rejoin(c);
  for (auto& j : joints) rejoin(j);
}

// ---- stepping ----

void BulletWorld::step(float dt) {
  sync();
  for (BodyProxy* b : bodies_) b->applyQueuedForces();
  for (JointProxy* j : joints_) j->drive(dt);
  dynamics_->stepSimulation(dt, 0, dt);
  written_.clear();
  for (BodyProxy* b : bodies_)
    if (b->writeBack()) written_.push_back(b);
  // Recorded after every write, so that a body below another one is not taken for moved.
  for (BodyProxy* b : written_) b->recordTransformVersion();
  seenChangeCount_ = Transform::anyChangeCount();
}

void BulletWorld::sync() {
  dropForbiddenContacts();
  for (BodyProxy* b : bodies_) b->pollTransform();
  queueMovedColliders();
  drain(queuedColliders_, [](ColliderProxy& c) { c.refresh(); });
  drain(queuedBodies_, [](BodyProxy& b) { b.refreshMassProperties(); });
  drain(queuedJoints_, [](JointProxy& j) { j.rebuild(); });
}

// Nothing below a body moves by itself, so colliders need a look only below what code set since
// the last look; the walk descends only into subtrees set since then (a re-parented collider
// has queued itself already). The persistent
// scene is watched too: objects kept over a scene load stay registered here until this scene goes.
void BulletWorld::queueMovedColliders() {
  const std::uint64_t since = seenChangeCount_;
  if (Transform::anyChangeCount() == since) return;
  std::vector<Scene*> watched{&scene_};
  if (World* world = World::tryCurrent(); world && &world->persistentScene() != &scene_)
    watched.push_back(&world->persistentScene());
  for (Scene* scene : watched)
    for (GameObject* root : scene->rootObjects()) queueMovedBelow(root->transform(), since);
  seenChangeCount_ = Transform::anyChangeCount();
}

// A changed transform moves every collider below it, unless it carries a body: those colliders
// keep their pose in it, and its own move is the body's to poll.
void BulletWorld::queueMovedBelow(const Transform& t, std::uint64_t since) {
  if (t.lastSetBelow() <= since) return;
  if (t.lastSet() > since && !proxyOf(t.gameObject().getComponent<Rigidbody>())) return queueMovedIn(t);
  for (const Transform* child : t.children()) queueMovedBelow(*child, since);
}

void BulletWorld::queueMovedIn(const Transform& t) {
  for (const auto& component : t.gameObject().components()) {
    const auto* collider = dynamic_cast<const Collider*>(component.get());
    if (collider && collider->proxy_ && &collider->proxy_->world() == this && !collider->proxy_->worldSlot.queued() &&
        collider->proxy_->moved())
      queue(*collider->proxy_);
  }
  for (const Transform* child : t.children()) queueMovedIn(*child);
}

void BulletWorld::dropForbiddenContacts() {
  if (seenMatrixGeneration_ == CollisionSettings::matrixGeneration()) return;
  seenMatrixGeneration_ = CollisionSettings::matrixGeneration();
  const btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) dropContacts(*objects[i]);
}

void BulletWorld::wakeTouching(const btCollisionObject& object) {
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    if (m->getBody0() == &object) const_cast<btCollisionObject*>(m->getBody1())->activate();
    if (m->getBody1() == &object) const_cast<btCollisionObject*>(m->getBody0())->activate();
  }
}

void BulletWorld::dropContacts(btCollisionObject& object) {
  if (btBroadphaseProxy* handle = object.getBroadphaseHandle())
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(handle, dispatcher_.get());
}

// ---- registries ----

void BulletWorld::addBody(BodyProxy& body) {
  enlist(bodies_, body);
  BodiesOnObject& on = bodiesOnObject_[&body.component().gameObject()];
  on.only = ++on.count == 1 ? &body : nullptr;
}

void BulletWorld::removeBody(BodyProxy& body) {
  delist(bodies_, body);
  const auto on = bodiesOnObject_.find(&body.component().gameObject());
  if (on == bodiesOnObject_.end()) return;
  if (--on->second.count == 0) {
    bodiesOnObject_.erase(on);
  } else {
    on->second.only = nullptr;  // which one is left is found by looking
  }
}
void BulletWorld::addCollider(ColliderProxy& collider) { enlist(colliders_, collider); }
void BulletWorld::removeCollider(ColliderProxy& collider) { delist(colliders_, collider); }
void BulletWorld::addJoint(JointProxy& joint) { enlist(joints_, joint); }
void BulletWorld::removeJoint(JointProxy& joint) { delist(joints_, joint); }
void BulletWorld::queue(ColliderProxy& collider) { enqueue(queuedColliders_, collider); }
void BulletWorld::queue(BodyProxy& body) { enqueue(queuedBodies_, body); }
void BulletWorld::queue(JointProxy& joint) { enqueue(queuedJoints_, joint); }
void BulletWorld::unqueue(ColliderProxy& collider) { dequeue(queuedColliders_, collider); }
void BulletWorld::unqueue(BodyProxy& body) { dequeue(queuedBodies_, body); }
void BulletWorld::unqueue(JointProxy& joint) { dequeue(queuedJoints_, joint); }

// Rigidbody is final, so its exact type is checked rather than cast to: this runs for every
// collider a sync places, through every object above it.
BodyProxy* BulletWorld::ownerFor(const Collider& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    const auto on = bodiesOnObject_.find(&t->gameObject());
    if (on == bodiesOnObject_.end()) continue;
    if (on->second.only) return on->second.only;
    for (const auto& component : t->gameObject().components())
      if (typeid(*component) == typeid(Rigidbody))
        if (BodyProxy* body = proxyOf(static_cast<const Rigidbody*>(component.get()))) return body;
  }
  return nullptr;
}

BodyProxy* BulletWorld::proxyOf(const Rigidbody* body) const {
  return body && body->proxy_ && &body->proxy_->world() == this ? body->proxy_.get() : nullptr;
}

void BulletWorld::adoptDependents(BodyProxy& body) {
  for (Collider* c : body.component().gameObject().getComponentsInChildren<Collider>())
    if (c->proxy_ && &c->proxy_->world() == this) queue(*c->proxy_);
  for (JointProxy* j : joints_)
    if (j->refersTo(body.component())) queue(*j);
}

}  // namespace gw::detail
