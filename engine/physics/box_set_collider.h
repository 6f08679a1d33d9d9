#pragma once
// BoxSetCollider: many axis-aligned boxes in its object's local space as one collider. Under a
// body every box is a part of the body's compound of its own (a body pays one contact per
// touching part, so a few large boxes cost far less than many small colliders); without a body
// the set is static. A subclass says what the boxes are and which collider a query that meets
// them reports, so that a set standing in for colliders it has replaced can name them.
#include <vector>

#include "engine/math/quat.h"
#include "engine/physics/collider.h"

namespace gw {

struct ColliderBox {
  Vec3 center;
  Vec3 size;
};

class BoxSetCollider : public Collider {
 public:
  // The boxes are asked for again before the next step or query, however often this is called.
  void boxesChanged() { shapeChanged(); }

  ColliderShape shape() const override { return {.kind = ColliderShape::Kind::Boxes, .size = Vec3::zero()}; }

  // What queries report for a hit on one of the boxes at a world point with the box's outward
  // normal there, and for an overlap of the query box with any of them.
  Collider& reportedAt(Vec3 worldPoint, Vec3 worldNormal) { return colliderAt(worldPoint, worldNormal); }
  void reportOverlap(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& found) {
    collidersOverlapping(center, halfExtents, rotation, found);
  }

 protected:
  BoxSetCollider() : Collider(false, Vec3::zero()) {}

  virtual void collectBoxes(std::vector<ColliderBox>& boxes) const = 0;
  virtual Collider& colliderAt(Vec3, Vec3) { return *this; }
  // Adds what it reports to `found` unless it is there already.
  virtual void collidersOverlapping(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& found);

 private:
  friend class detail::ColliderProxy;
};

}  // namespace gw
