/*
 * Keeps a transform's local pose, its place in the hierarchy and a cached world pose in step.
 * Setters write local values and end in localChanged, which moves the change counters and marks
 * the cached world poses from here down as stale; readers go through refreshWorld, which
 * recomputes a stale pose from the parent's. A re-parenting detaches, attaches and then recomputes
 * the local values from the world pose read beforehand. The child list may hold null gaps after a
 * detach, so it is walked and indexed through children(), which closes them.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace gw {
namespace {

// An axis with zero scale gives 0 instead of infinity or NaN: (6, 4, 2) by (2, 0, 1) is (3, 0, 2).
// What lay along such an axis is lost, so a world pose cannot be kept under a parent flattened to
// zero.
Vec3 divideScale(Vec3 v, Vec3 s) {
  auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

}  // namespace

// Closes the gaps and renumbers the slots: [A, null, C] becomes [A, C] and C's slot goes from 2 to
// 1. The result is the live list, not a copy: a detach puts a null in it and an attach may
// reallocate it, so copy it before re-parenting inside a loop.
const std::vector<Transform*>& Transform::children() const {
  if (childGaps_ > 0) {
    std::erase(children_, nullptr);
    childGaps_ = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->childSlot_ = i;
  }
  return children_;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::getChild(int index) const {
  return index >= 0 && index < childCount() ? children()[static_cast<std::size_t>(index)] : nullptr;
}

Transform* Transform::find(std::string_view childName) const {
  for (Transform* child : children())
    if (child->gameObject().name() == childName) return child;
  return nullptr;
}

int Transform::siblingIndex() const {
  if (parent_) {
    parent_->children();  // closes the gaps, so the slot is the index
    return static_cast<int>(childSlot_);
  }
  const auto& roots = gameObject().scene().rootObjects();
  return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

// The index counts among the siblings left after the detach. In [A, B, C], moving A to 1 leaves
// [B, C] and gives [B, A, C]; moving it to 2 is past the end and appends, giving [B, C, A].
void Transform::setSiblingIndex(int index) {
  Transform* parent = parent_;
  detachFromParent();
  attachTo(parent, index);
}

void Transform::setAsLastSibling() {
  Transform* parent = parent_;
  detachFromParent();
  attachTo(parent, -1);
}

// Leaves parent_ and childSlot_ as they were, so an attachTo must follow unless the object is
// about to be deleted. Slots stay right while there are gaps, because nothing shifts until
// children() runs.
void Transform::detachFromParent() {
  if (parent_) {
    parent_->children_[childSlot_] = nullptr;
    ++parent_->childGaps_;
  } else {
    gameObject().scene().removeRoot(gameObject());
  }
}

// index < 0 or past the end appends.
void Transform::attachTo(Transform* parent, int index) {
  parent_ = parent;
  if (!parent) {
    gameObject().scene().insertRoot(gameObject(), index);
    return;
  }
  // A negative index appends without closing gaps, and list.size() is still the right slot then.
  // Other indices pass through childCount(), which closes the gaps, so the insert below counts
  // real children only.
  auto& list = parent->children_;
  if (index < 0 || index >= parent->childCount()) {
    childSlot_ = list.size();
    list.push_back(this);
    return;
  }
  list.insert(list.begin() + index, this);
  for (std::size_t i = static_cast<std::size_t>(index); i < list.size(); ++i) list[i]->childSlot_ = i;
}

// Setting the current parent again does nothing, not even a move to the last place. A parent at or
// below this transform is refused with a log line, since it would close a loop that the walks up
// parent_ never leave.
void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) {
    logError("'" + gameObject().name() + "' cannot become a child of its own descendant '" +
             newParent->gameObject().name() + "'");
    return;
  }
  // Read while the old parent is still in place; a stale pose read after the move would be
  // computed under the new one.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();

  // Components are deleted only by the destroy queue at the end of the frame, so plain
  // pointers hold through the calls below; each one's flag is read again when it is called.
  // (Handles cost an allocation and two atomic counts per component, per re-parenting.)
  GameObject& object = gameObject();
  // Gathered before the move, so components that the move itself wakes are not in the list and do
  // not hear onParentChanged.
  std::vector<Component*> running;
  running.reserve(8);
  collectRunning(object, running);

  const bool wasLive = object.isLive();
  detachFromParent();
  // With a null parent the object stays in its scene, and attachTo makes it a root there.
  if (newParent) object.scene().moveSubtreeTo(object, newParent->gameObject().scene());
  attachTo(newParent, -1);

  // Example without rotation: under a parent at x = 10 with scale 2, a child at world x = 14 and
  // scale 1 gets local x = 2 and local scale 0.5.
  if (worldPositionStays) {
    if (newParent) {
      localPosition_ = newParent->inverseTransformPoint(worldPosition);
      localRotation_ = (newParent->rotation().inverse() * worldRotation).normalized();
      localScale_ = divideScale(worldScale, newParent->lossyScale());
    } else {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = worldScale;
    }
  }
  // Needed even when the local values were kept, because the cached world poses still follow the
  // old parent.
  localChanged(false);
  object.refreshActiveInHierarchy();

  // Callbacks come last, when parent, pose and active state are all in place, so they see the
  // finished move.
  if (World* world = World::tryCurrent(); world && object.isLive() != wasLive) world->refreshHierarchyLifecycle(object);
  for (Component* c : running)
    if (c->lifecycleEnabled_) c->onParentChanged();
}

// Appends without clearing, which lets setParentOfAll gather from many children into one list. An
// object with no parentListeners_ is passed over without looking through its components.
void Transform::collectRunning(const GameObject& object, std::vector<Component*>& running) {
  object.visitHierarchy(true, [&](const GameObject& go) {
    if (go.parentListeners_ == 0) return false;
    for (const auto& c : go.components())
      if (c->lifecycleEnabled_ && !(c->unusedTicks_ & Component::kParentChangedCall)) running.push_back(c.get());
    return false;
  });
}

// An object switched on itself but inactive under its old parent would wake under an active one;
// activeThere then differs from activeInHierarchy_ and the full setParent is used. The walk up the
// ancestors stands last, as the costliest test.
bool Transform::movesPlainlyUnder(const Transform& newParent) const {
  const GameObject& object = gameObject();
  const GameObject& parentObject = newParent.gameObject();
  const bool activeThere = object.activeSelf_ && parentObject.activeInHierarchy_;
  return parent_ != &newParent && &object.scene() == &parentObject.scene() &&
         activeThere == object.activeInHierarchy_ && !newParent.isChildOf(*this);
}

// The new parent's pose is read once; the local values come out as setParent computes them.
void Transform::setParentOfAll(const std::vector<Transform*>& children, Transform* newParent) {
  if (!newParent) {
    for (Transform* child : children) child->setParent(nullptr, true);
    return;
  }
  std::vector<Component*> running;
  running.reserve(2 * children.size());
  for (Transform* child : children) {
    // Tested at each child's turn, not up front: callbacks run by an earlier child's setParent may
    // have changed the hierarchy.
    if (!child->movesPlainlyUnder(*newParent)) {
      child->setParent(newParent, true);
      continue;
    }
    const Vec3 worldPosition = child->position();
    const Quat worldRotation = child->rotation();
    const Vec3 worldScale = child->lossyScale();
    collectRunning(child->gameObject(), running);
    child->detachFromParent();
    child->attachTo(newParent, -1);
    // A plain move marks only the moved child's subtree stale, so the parent's cached pose serves
    // the next child too.
    child->localPosition_ = newParent->inverseTransformPoint(worldPosition);
    child->localRotation_ = (newParent->rotation().inverse() * worldRotation).normalized();
    child->localScale_ = divideScale(worldScale, newParent->lossyScale());
    child->localChanged(false);
  }
  for (Component* c : running)
    if (c->lifecycleEnabled_) c->onParentChanged();
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  localChanged();
}

void Transform::setLocalRotation(Quat r) {
  localRotation_ = r;
  localChanged();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  localChanged();
}

void Transform::setLocalPositionAndRotation(Vec3 p, Quat r) {
  localPosition_ = p;
  localRotation_ = r;
  localChanged();
}

// The shared counter only grows, so writing it into each ancestor keeps lastSetBelow_ the latest.
// If it goes from 41 to 42, this transform and all above it carry 42, and a poller that last saw
// 41 can follow them down. That walk costs one step per level.
void Transform::localChanged(bool valuesSet) {
  ++localVersion_;
  ++anyChangeCount_;
  if (valuesSet) {
    lastSet_ = anyChangeCount_;
    for (Transform* t = this; t; t = t->parent_) t->lastSetBelow_ = lastSet_;
  }
  markWorldDirty();
}

// A dirty transform's descendants are all dirty already (a clean one needs clean ancestors),
// so the walk stops there.
void Transform::markWorldDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  // Runs in the middle of the walk: descendants that were clean are not marked yet, so a hook that
  // read their poses here would get the old ones.
  if (worldWatch_ != 0 && worldWatchHook_) worldWatchHook_(worldWatch_);
  for (Transform* child : children()) child->markWorldDirty();
}

// Asking the parent for its pose refreshes it first, up to the nearest clean ancestor. A clean
// transform thus has clean ancestors, which markWorldDirty relies on when it stops early. Example:
// under an unrotated parent at x = 10 with scale 2, local x = 3 gives world x = 16.
void Transform::refreshWorld() const {
  if (!worldDirty_) return;
  if (parent_) {
    worldPosition_ = parent_->transformPoint(localPosition_);
    worldRotation_ = parent_->rotation() * localRotation_;
    worldScale_ = scale(parent_->lossyScale(), localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
}

Vec3 Transform::position() const {
  refreshWorld();
  return worldPosition_;
}

Quat Transform::rotation() const {
  refreshWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  refreshWorld();
  return worldScale_;
}

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

// Normalizing keeps rounding errors from building up when a rotation is repeatedly read, turned
// and set again.
void Transform::setRotation(Quat r) {
  setLocalRotation(parent_ ? (parent_->rotation().inverse() * r).normalized() : r);
}

void Transform::setPositionAndRotation(Vec3 p, Quat r) {
  if (!parent_) return setLocalPositionAndRotation(p, r);
  setLocalPositionAndRotation(parent_->inverseTransformPoint(p), (parent_->rotation().inverse() * r).normalized());
}

Vec3 Transform::transformPoint(Vec3 local) const {
  refreshWorld();
  return worldPosition_ + worldRotation_ * scale(worldScale_, local);
}

// Undoes transformPoint in reverse order: position, rotation, then scale. World x = 16 under a
// parent at 10 with scale 2 gives (16 - 10) / 2 = 3.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  refreshWorld();
  return divideScale(worldRotation_.inverse() * (world - worldPosition_), worldScale_);
}

Vec3 Transform::inverseTransformVector(Vec3 world) const {
  return divideScale(rotation().inverse() * world, lossyScale());
}

Mat4 Transform::localToWorldMatrix() const {
  refreshWorld();
  return Mat4::trs(worldPosition_, worldRotation_, worldScale_);
}

// The turn multiplies from the left, so the axis is a world axis. Half a turn about the y axis
// through the origin takes (1, 0, 0) to (-1, 0, 0) and turns the object by the same amount.
void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = Quat::angleAxis(degrees, axis);
  setPositionAndRotation(point + turn * (position() - point), (turn * rotation()).normalized());
}

}  // namespace gw
