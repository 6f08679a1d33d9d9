#include "engine/math/vec3.h"

namespace gw {

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 toTarget = target - current;
  const float dist = toTarget.length();
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + toTarget * (maxDistance / dist);
}

float angle(Vec3 a, Vec3 b) {
  // atan2 keeps precision for nearly parallel vectors, where acos of the dot product does not.
  return std::atan2(cross(a, b).length(), dot(a, b)) * kRad2Deg;
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
  const float normalSqr = normal.sqrLength();
  if (normalSqr < kEpsilon * kEpsilon) return v;
  return v - normal * (dot(v, normal) / normalSqr);
}

bool approximatelyEqual(Vec3 a, Vec3 b, float eps) { return (a - b).sqrLength() <= eps * eps; }

}  // namespace gw
