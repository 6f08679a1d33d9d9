#pragma once
// Collider: a shape on a scene object. Colliders on a Rigidbody's object or anywhere below it
// (down to the next Rigidbody) form that body's compound shape; a collider with no body above it
// is static. A disabled collider or one on an inactive object takes no part in anything.
// Triggers take part in queries only. Changes are taken in before the next step or query.
#include <memory>

#include "engine/math/vec3.h"
#include "engine/scene/component.h"

namespace gw {

class Rigidbody;

namespace detail {
class BulletWorld;
class ColliderProxy;
}  // namespace detail

// The geometry a collider stands for, in its object's local space (before the object's scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Cylinder, Boxes };  // Boxes: a BoxSetCollider's own
  enum class Axis { X, Y, Z };
  Kind kind = Kind::Box;
  Vec3 center{};
  Vec3 size = Vec3::one();  // box edges
  float radius = 0.5f;      // sphere, capsule, cylinder
  float height = 2;         // capsule (caps included) and cylinder, along `axis`
  Axis axis = Axis::Y;
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  // The shape's centre in its object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
  }
  // The body this collider is part of: the nearest enabled Rigidbody on its object or above.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

 protected:
  Collider(bool isTrigger, Vec3 center);
  // Subclasses call this after any change to their geometry.
  void shapeChanged();

  void onEnable() override;
  void onDisable() override;
  void onParentChanged() override;

 private:
  friend class Rigidbody;
  friend class detail::ColliderProxy;
  friend class detail::BulletWorld;

  void requestRefresh(bool shapeChanged);
  void joinWorld();
  void leaveWorld();

  bool isTrigger_;
  Vec3 center_;
  std::unique_ptr<detail::ColliderProxy> proxy_;  // while enabled on a live object
};

}  // namespace gw
