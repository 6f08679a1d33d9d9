#include "engine/physics/detail/shape_factory.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/bullet_math.h"

namespace gw::detail {
namespace {

// Flat or inverted sizes still give a usable shape; Bullet needs room for its margin.
constexpr float kMinExtent = 1e-3f;
// Upper bound of the margin, reached once the smallest half extent is 0.16 or more.
constexpr float kDefaultMargin = 0.04f;

// The sign is dropped, so a mirrored scale gives the same size as a plain one; a size of 0 becomes
// 0.001.
float extent(float v) { return std::max(std::fabs(v), kMinExtent); }

// Bullet keeps the margin inside boxes and cylinders; a quarter of the smallest half extent
// leaves thin plates a proper core.
float marginFor(float smallestHalfExtent) { return std::min(kDefaultMargin, 0.25f * smallestHalfExtent); }

float largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

BuiltShape box(const ColliderShape& geometry, Vec3 scale) {
  const Vec3 size = gw::scale(geometry.size, scale);
  const btVector3 half(0.5f * extent(size.x), 0.5f * extent(size.y), 0.5f * extent(size.z));
  return {makeBox(half), {}, 8 * half.x() * half.y() * half.z()};
}

// A sphere cannot stretch, so the largest absolute scale wins: radius 0.5 at scale (1, -3, 2)
// gives 1.5.
BuiltShape sphere(const ColliderShape& geometry, Vec3 scale) {
  const float r = extent(geometry.radius * std::max(largest(scale.x, scale.y), std::fabs(scale.z)));
  return {std::make_unique<btSphereShape>(r), {}, 4.0f / 3.0f * kPi * r * r * r};
}

BuiltShape capsule(const ColliderShape& geometry, Vec3 scale) {
  const int along = static_cast<int>(geometry.axis);
  // The axis value doubles as a Vec3 index, and the modulo picks the other two: for Y (1) they are
  // 2 and 0.
  const float across = largest(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  const float r = extent(geometry.radius * across);
  // The height includes both caps, while Bullet wants only the distance between their centres:
  // height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a sphere.
  const float straight = std::max(0.0f, extent(geometry.height * scale[along]) - 2 * r);
  std::unique_ptr<btCollisionShape> shape;
  switch (geometry.axis) {
    case ColliderShape::Axis::X: shape = std::make_unique<btCapsuleShapeX>(r, straight); break;
    case ColliderShape::Axis::Y: shape = std::make_unique<btCapsuleShape>(r, straight); break;
    case ColliderShape::Axis::Z: shape = std::make_unique<btCapsuleShapeZ>(r, straight); break;
  }
  return {std::move(shape), {}, kPi * r * r * straight + 4.0f / 3.0f * kPi * r * r * r};
}

BuiltShape cylinder(const ColliderShape& geometry, Vec3 scale) {
  const float r = extent(geometry.radius * largest(scale.x, scale.z));
  const float halfHeight = 0.5f * extent(geometry.height * scale.y);
  auto shape = std::make_unique<btCylinderShape>(btVector3(r, halfHeight, r));
  shape->setMargin(marginFor(std::min(r, halfHeight)));
  return {std::move(shape), {}, kPi * r * r * 2 * halfHeight};
}

}  // namespace

std::unique_ptr<btBoxShape> makeBox(const btVector3& halfExtents) {
  auto shape = std::make_unique<btBoxShape>(halfExtents);
  // setMargin keeps the outer size, so a thin box keeps its extents and gets a core again.
  shape->setMargin(marginFor(std::min({halfExtents.x(), halfExtents.y(), halfExtents.z()})));
  return shape;
}

BuiltShape buildShape(const ColliderShape& geometry, Vec3 scale) {
  BuiltShape built;
  switch (geometry.kind) {
    case ColliderShape::Kind::Box:
    case ColliderShape::Kind::Boxes:  // a set's boxes come one by one, each a Box
      built = box(geometry, scale);
      break;
    case ColliderShape::Kind::Sphere: built = sphere(geometry, scale); break;
    case ColliderShape::Kind::Capsule: built = capsule(geometry, scale); break;
    case ColliderShape::Kind::Cylinder: built = cylinder(geometry, scale); break;
  }
  built.offset = toBullet(gw::scale(geometry.center, scale));
  return built;
}

}  // namespace gw::detail
