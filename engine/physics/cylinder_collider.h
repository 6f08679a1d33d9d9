/*
 * Describes a y-axis cylinder to the physics module: the def seeds the collider, each setter
 * stores a dimension and reports it through shapeChanged(), and shape() packs the current values
 * on demand.
 */
#pragma once
// CylinderCollider: a cylinder standing on its object's local y axis.
#include "engine/physics/collider.h"

namespace gw {

struct CylinderColliderDef {
  Vec3 center{};
  float radius = 0.5f;
  float height = 2;
  bool isTrigger = false;
};

class CylinderCollider final : public Collider {
 public:
  explicit CylinderCollider(CylinderColliderDef def = {})
      : Collider(def.isTrigger, def.center), radius_(def.radius), height_(def.height) {}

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

  ColliderShape shape() const override {
    // `axis` is left out and so keeps its default, Y.
    return {.kind = ColliderShape::Kind::Cylinder, .center = center(), .radius = radius_, .height = height_};
  }

 private:
  float radius_;
  float height_;
};

}  // namespace gw
