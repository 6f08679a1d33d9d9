// A half-line in world space: origin and unit direction. A plain value.
#pragma once

#include "engine/math/vec3.h"

namespace gw {

struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::forward();  // unit length

  Ray() = default;
  // The direction is normalised here; a zero direction stays zero.
  Ray(Vec3 rayOrigin, Vec3 rayDirection) : origin(rayOrigin), direction(rayDirection.normalized()) {}

  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace gw
