/*
 * Holds the box's size and reports it with the base class's center through shape(), built anew on
 * each call.
 */
#pragma once
// BoxCollider: an axis-aligned box in its object's local space.
#include "engine/physics/collider.h"

namespace gw {

struct BoxColliderDef {
  Vec3 center{};
  Vec3 size = Vec3::one();
  bool isTrigger = false;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(BoxColliderDef def = {}) : Collider(def.isTrigger, def.center), size_(def.size) {}

  Vec3 size() const { return size_; }
  void setSize(Vec3 size) {
    size_ = size;
    // Marks the proxy's shape dirty and queues it; does nothing while disabled.
    shapeChanged();
  }

  ColliderShape shape() const override { return {.kind = ColliderShape::Kind::Box, .center = center(), .size = size_}; }

 private:
  Vec3 size_;
};

}  // namespace gw
