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
  explicit BoxCollider(BoxColliderDef def = {}) : Collider(def.isTrigger), center_(def.center), size_(def.size) {}

  Vec3 center() const { return center_; }
  void setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
  }
  Vec3 size() const { return size_; }
  void setSize(Vec3 size) {
    size_ = size;
    shapeChanged();
  }

  ColliderShape shape() const override { return {.kind = ColliderShape::Kind::Box, .center = center_, .size = size_}; }

 private:
  Vec3 center_;
  Vec3 size_;
};

}  // namespace gw
