/*
 * Keeps a capsule's radius, height and axis and hands them out as a ColliderShape built afresh
 * from the current fields on each call. Each setter stores its value before calling
 * shapeChanged(), which queues a refresh of the proxy while the collider has one; without a proxy
 * just the field changes.
 */
#pragma once
// CapsuleCollider: a capsule along one local axis; height counts both caps, so it is never
// shorter than the diameter.
#include "engine/physics/collider.h"

namespace gw {

// With these defaults the straight part between the caps is 2 - 2 * 0.5 = 1 long.
struct CapsuleColliderDef {
  Vec3 center{};
  float radius = 0.5f;
  float height = 2;
  ColliderShape::Axis direction = ColliderShape::Axis::Y;
  bool isTrigger = false;
};

class CapsuleCollider final : public Collider {
 public:
  explicit CapsuleCollider(CapsuleColliderDef def = {})
      : Collider(def.isTrigger, def.center), radius_(def.radius), height_(def.height), direction_(def.direction) {}

  float radius() const { return radius_; }
  void setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
  }
  float height() const { return height_; }
  void setHeight(float height) {
    height_ = height;
    shapeChanged();
  }
  ColliderShape::Axis direction() const { return direction_; }
  void setDirection(ColliderShape::Axis direction) {
    direction_ = direction;
    shapeChanged();
  }

  ColliderShape shape() const override {
    return {.kind = ColliderShape::Kind::Capsule,
            .center = center(),
            .radius = radius_,
            .height = height_,
            .axis = direction_};
  }

 private:
  float radius_;
  float height_;
  ColliderShape::Axis direction_;
};

}  // namespace gw
