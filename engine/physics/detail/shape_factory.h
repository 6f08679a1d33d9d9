#pragma once
// Builds the Bullet shape of a collider at a given scale (private).
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/collider.h"

namespace gw::detail {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  btVector3 offset;  // the shape's centre in the object's unscaled frame
  float volume;
};

BuiltShape buildShape(const ColliderShape& geometry, Vec3 scale);

// A box of the given half extents with a margin that still fits inside it.
std::unique_ptr<btBoxShape> makeBox(const btVector3& halfExtents);

}  // namespace gw::detail
