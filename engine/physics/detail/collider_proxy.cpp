/*
 * Keeps one collider present in a Bullet world, either as part of its body's compound or as a
 * collision object of its own. The constructor only registers and queues it; refresh(), run by the
 * world's sync, finds the owner and then re-attaches the collider, moves it or leaves it alone.
 * attach() and detach() switch between the two forms and change placed_, owner_, inCompound_ and
 * object_ together, because the other methods branch on them. Poses and versions are taken
 * relative to the owner, so a moving body does not make its colliders count as moved.
 */
#include "engine/physics/detail/collider_proxy.h"

#include <string>

#include "engine/physics/box_set_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/body_proxy.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/detail/collision_filter.h"
#include "engine/physics/detail/shape_factory.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace gw::detail {

std::uint64_t versionChain(const Transform& from, const Transform* stop) {
  std::uint64_t sum = 0;
  for (const Transform* t = &from; t && t != stop; t = t->parent()) sum += t->localVersion();
  return sum;
}

ColliderProxy::ColliderProxy(BulletWorld& world, Collider& collider)
    : world_(world),
      collider_(collider),
      transform_(collider.transform()),
      boxSet_(dynamic_cast<BoxSetCollider*>(&collider)) {
  world_.addCollider(*this);
  world_.queue(*this);
}

// The world holds plain pointers to this proxy in both its queue and its registry, so both entries
// must go before the memory does.
ColliderProxy::~ColliderProxy() {
  detach();
  world_.unqueue(*this);
  world_.removeCollider(*this);
}

int ColliderProxy::layer() const { return collider_.gameObject().layer(); }

// Only what changed is redone: re-parenting a whole body calls on every collider below it, and
// most of them keep their owner and their pose in it.
void ColliderProxy::refresh() {
  BodyProxy* owner = world_.ownerFor(collider_);
  const bool trigger = collider_.isTrigger();
  // The scale is baked into the shape, so a scale change needs a new shape and not just a new
  // pose.
  const bool rebuild = !shape_ || shapeDirty_ || !approximatelyEqual(transform_.lossyScale(), shapeScale_);
  if (!placed_ || rebuild || owner != owner_ || trigger != trigger_) {
    // Detaching comes first because rebuildShape() destroys the old shape, which the compound or
    // the collision object still points to.
    detach();
    if (rebuild) rebuildShape();
    attach(owner, trigger);
  } else if (moved()) {
    move();
  }
  // Taken after attach(), since the chain ends at owner_ and a sum up to the previous owner would
  // not be comparable.
  placedVersion_ = chainVersion();
}

void ColliderProxy::move() {
  if (!owner_) return placeOwnObject(worldPose());
  poseInOwner_ = poseIn(*owner_);
  if (inCompound_) {
    owner_->solidMoved(*this);
  } else if (object_) {
    follow(owner_->objectWorldTransform());
  }
}

// For a collider on the body's own object the chain is empty and the sum stays 0, so it never
// counts as moved while that body owns it.
bool ColliderProxy::moved() const { return placed_ && chainVersion() != placedVersion_; }

// Unlike detach(), this does not call back into the owner, which is going away. Clearing placed_
// makes the next refresh() attach from scratch.
void ColliderProxy::orphan() {
  if (object_) world_.dynamics().removeCollisionObject(object_.get());
  object_.reset();
  owner_ = nullptr;
  inCompound_ = false;
  childIndex_ = -1;
  placed_ = false;
  world_.queue(*this);
}

void ColliderProxy::follow(const btTransform& ownerObjectWorld) { placeOwnObject(ownerObjectWorld * poseInOwner_); }

void ColliderProxy::detach() {
  if (!placed_) return;
  if (inCompound_) {
    owner_->removeSolid(*this);
  } else {
    // Must run before the removal, which discards the contact manifolds that wakeTouching()
    // searches for neighbours.
    world_.wakeTouching(*object_);
    world_.dynamics().removeCollisionObject(object_.get());
    object_.reset();
    if (owner_) owner_->removeTrigger(*this);
  }
  inCompound_ = false;
  owner_ = nullptr;
  placed_ = false;
}

void ColliderProxy::attach(BodyProxy* owner, bool trigger) {
  owner_ = owner;
  trigger_ = trigger;
  placed_ = true;
  if (owner && !trigger) {
    poseInOwner_ = poseIn(*owner);
    inCompound_ = true;
    owner->addSolid(*this);
    return;
  }
  object_ = std::make_unique<btCollisionObject>();
  object_->setCollisionShape(shape_.get());
  object_->setUserPointer(this);
  if (trigger) object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Asleep: its bounds are refreshed by hand whenever it moves, never by the step.
  object_->forceActivationState(ISLAND_SLEEPING);
  // Added before it is placed: updateSingleAabb() in placeOwnObject() needs the broadphase entry
  // that this call creates.
  world_.dynamics().addCollisionObject(object_.get(), trigger ? kQueryOnlyGroup : kStaticGroup,
                                       trigger ? 0 : kBodyGroup);
  if (owner) {
    poseInOwner_ = poseIn(*owner);
    owner->addTrigger(*this);
    follow(owner->objectWorldTransform());
  } else {
    placeOwnObject(worldPose());
  }
}

// Appends one volume for each part, so the two lists stay aligned by index. A set relies on boxes_
// and boxVolumes_ having the order of the compound's children, as rebuildBoxSet() leaves them.
void ColliderProxy::appendParts(std::vector<ChildCompound::Child>& parts, std::vector<float>& volumes) const {
  if (!boxSet_) {
    parts.push_back({shape_.get(), poseInOwner_});
    volumes.push_back(volume_);
    return;
  }
  const auto& set = static_cast<const btCompoundShape&>(*shape_);
  for (int i = 0; i < set.getNumChildShapes(); ++i) {
    parts.push_back({boxes_[static_cast<std::size_t>(i)].get(), poseInOwner_ * set.getChildTransform(i)});
    volumes.push_back(boxVolumes_[static_cast<std::size_t>(i)]);
  }
}

void ColliderProxy::rebuildShape() {
  shapeScale_ = transform_.lossyScale();
  if (boxSet_) return rebuildBoxSet();
  BuiltShape built = buildShape(collider_.shape(), shapeScale_);
  shape_ = std::move(built.shape);
  shape_->setUserPointer(this);
  offset_ = built.offset;
  volume_ = built.volume;
  shapeDirty_ = false;
}

// Every box carries this proxy, so that whichever a query meets names the set.
void ColliderProxy::rebuildBoxSet() {
  std::vector<ColliderBox> boxes;
  boxSet_->collectBoxes(boxes);
  auto set = std::make_unique<ChildCompound>();
  std::vector<ChildCompound::Child> children;
  boxes_.clear();
  boxVolumes_.clear();
  volume_ = 0;
  for (const ColliderBox& box : boxes) {
    BuiltShape built =
        buildShape({.kind = ColliderShape::Kind::Box, .center = box.center, .size = box.size}, shapeScale_);
    built.shape->setUserPointer(this);
    // The pointer is read before release() empties built.shape; from then on boxes_ owns the box
    // and the compound only refers to it.
    children.push_back({built.shape.get(), btTransform(btQuaternion::getIdentity(), built.offset)});
    boxes_.emplace_back(static_cast<btBoxShape*>(built.shape.release()));
    boxVolumes_.push_back(built.volume);
    volume_ += built.volume;
  }
  set->assign(children);
  std::vector<btTransform> poses;
  poses.reserve(children.size());
  for (const ChildCompound::Child& child : children) poses.push_back(child.pose);
  set->setPoses(poses);
  shape_ = std::move(set);
  shape_->setUserPointer(this);
  offset_ = btVector3(0, 0, 0);
  shapeDirty_ = false;
}

// Needs object_ to exist. The bounds are updated here because the world does not refresh those of
// sleeping objects during a step.
void ColliderProxy::placeOwnObject(const btTransform& world) {
  if (!isFinite(world)) {
    logWarning("'" + collider_.gameObject().name() + "' was given a non-finite pose; its collider stays where it was");
    return;
  }
  object_->setWorldTransform(world);
  world_.dynamics().updateSingleAabb(object_.get());
}

std::uint64_t ColliderProxy::chainVersion() const {
  return versionChain(transform_, owner_ ? &owner_->transform() : nullptr);
}

// Multiplying the offset on the right turns it with the object, so an off-centre shape stays in
// place relative to it.
btTransform ColliderProxy::worldPose() const {
  return toBullet(Pose{transform_.position(), transform_.rotation()}) *
         btTransform(btQuaternion::getIdentity(), offset_);
}

// Walks the local poses up to the owner, so the result never depends on where the owner is
// (or on a non-finite pose code gave it).
btTransform ColliderProxy::poseIn(const BodyProxy& owner) const {
  // Without rotations, a collider at (1,0,0) under a parent at (0,2,0) with scale 2 gives (1,0,0),
  // then (0,2,0) + (2,0,0) = (2,2,0). An owner scale of 3 makes that (6,6,0); it is applied last
  // because a Bullet pose carries no scale.
  Vec3 position;
  Quat rotation;
  for (const Transform* t = &transform_; t && t != &owner.transform(); t = t->parent()) {
    position = t->localPosition() + t->localRotation() * gw::scale(t->localScale(), position);
    rotation = t->localRotation() * rotation;
  }
  const Pose rigid{gw::scale(owner.transform().lossyScale(), position), rotation.normalized()};
  return toBullet(rigid) * btTransform(btQuaternion::getIdentity(), offset_);
}

}  // namespace gw::detail
