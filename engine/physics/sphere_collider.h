#pragma once
// SphereCollider: a sphere around a point of its object's local space.
#include "engine/physics/collider.h"

namespace gw {

struct SphereColliderDef {
  Vec3 center{};
  float radius = 0.5f;
  bool isTrigger = false;
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(SphereColliderDef def = {}) : Collider(def.isTrigger, def.center), radius_(def.radius) {}

  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
  }

  ColliderShape shape() const override {
    return {.kind = ColliderShape::Kind::Sphere, .center = center(), .radius = radius_};
  }

 private:
  float radius_;
};

}  // namespace gw
