/*
 * Stores a component's enabled flag and hands lifecycle and coroutine requests to the World, while
 * the base callbacks note in unusedTicks_ that they ran.
 */
#include "engine/scene/component.h"

#include <cassert>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace gw {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->isLive(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // With no current World, only the flag changes.
  if (World* world = World::tryCurrent()) world->refreshLifecycle(*this);
}

void Component::startCoroutine(Coroutine routine) { World::current().startCoroutine(*this, std::move(routine)); }

void Component::stopAllCoroutines() {
  if (World* world = World::tryCurrent()) world->stopCoroutines(*this);
}

void Component::fixedUpdate() { unusedTicks_ |= kFixedUpdateTick; }
void Component::update() { unusedTicks_ |= kUpdateTick; }
void Component::lateUpdate() { unusedTicks_ |= kLateUpdateTick; }
void Component::onParentChanged() {
  // Only a running component with the bit still clear is in the object's count, so a repeated base
  // call subtracts nothing.
  if (lifecycleEnabled_ && !(unusedTicks_ & kParentChangedCall)) --gameObject_->parentListeners_;
  unusedTicks_ |= kParentChangedCall;
  assert(gameObject_->parentListeners_ >= 0);
}

void Component::setLifecycleEnabled(bool enabled) {
  if (enabled == lifecycleEnabled_) return;
  lifecycleEnabled_ = enabled;
  // A component whose bit is set has already left the count, so stopping it must not subtract
  // again.
  if (!(unusedTicks_ & kParentChangedCall)) gameObject_->parentListeners_ += enabled ? 1 : -1;
  assert(gameObject_->parentListeners_ >= 0);
}

}  // namespace gw
