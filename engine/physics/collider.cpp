/*
 * Ties a collider to its scene's physics world through a proxy that exists from joinWorld() to
 * leaveWorld(). A change of trigger flag, shape or parent within the scene does not rebuild
 * anything here: it queues the proxy in its world, to be taken in later.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/box_set_collider.h"

#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/detail/collider_proxy.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace gw {

Collider::Collider(bool isTrigger, Vec3 center) : isTrigger_(isTrigger), center_(center) {}

// Components are normally disabled before they go; this covers a scene torn down without it.
Collider::~Collider() { leaveWorld(); }

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  requestRefresh(false);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // A disabled body does not end the walk; the search goes on to the parents above it.
    Rigidbody* body = t->gameObject().getComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::shapeChanged() { requestRefresh(true); }

void Collider::requestRefresh(bool shapeChanged) {
  // Without a proxy there is nothing to bring up to date: joinWorld() hands the collider as it
  // then stands to a new one.
  if (!proxy_) return;
  if (shapeChanged) proxy_->markShapeDirty();
  proxy_->world().queue(*proxy_);
}

void Collider::onEnable() { joinWorld(); }
void Collider::onDisable() { leaveWorld(); }

// A move into another scene's hierarchy moves the collider into that scene's world.
void Collider::onParentChanged() {
  if (proxy_ && &proxy_->world().scene() != &gameObject().scene()) {
    leaveWorld();
    joinWorld();
  } else {
    // The body above may be another one now, but the collider's own geometry is the same, so the
    // shape is not marked dirty.
    requestRefresh(false);
  }
}

void Collider::joinWorld() {
  proxy_ = std::make_unique<detail::ColliderProxy>(detail::BulletWorld::of(gameObject().scene()), *this);
}
void Collider::leaveWorld() { proxy_.reset(); }

void BoxSetCollider::collidersOverlapping(Vec3, Vec3, Quat, std::vector<Collider*>& found) {
  if (std::find(found.begin(), found.end(), this) == found.end()) found.push_back(this);
}

}  // namespace gw
