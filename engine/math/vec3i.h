// Integer grid cell or offset (the build grid in half units, chunk keys). A plain aggregate
// with value equality and a well-mixed std::hash, so it can key large unordered maps.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/vec3.h"

namespace gw {

struct Vec3i {
  int32_t x = 0, y = 0, z = 0;

  static constexpr Vec3i zero() { return {0, 0, 0}; }
  static constexpr Vec3i up() { return {0, 1, 0}; }
  static constexpr Vec3i down() { return {0, -1, 0}; }
  static constexpr Vec3i left() { return {-1, 0, 0}; }
  static constexpr Vec3i right() { return {1, 0, 0}; }
  static constexpr Vec3i forward() { return {0, 0, 1}; }
  static constexpr Vec3i back() { return {0, 0, -1}; }

  // Each component to the nearest integer, exact halves to even (the grid rounding rule).
  static Vec3i roundFrom(Vec3 v) { return {roundToInt(v.x), roundToInt(v.y), roundToInt(v.z)}; }

  constexpr Vec3 toVec3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
  float magnitude() const {
    const double dx = x, dy = y, dz = z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
  }

  constexpr Vec3i& operator+=(Vec3i o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3i& operator-=(Vec3i o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  friend constexpr bool operator==(Vec3i, Vec3i) = default;
};

constexpr Vec3i operator+(Vec3i a, Vec3i b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3i operator-(Vec3i a, Vec3i b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3i operator-(Vec3i v) { return {-v.x, -v.y, -v.z}; }
constexpr Vec3i operator*(Vec3i v, int32_t s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vec3i operator*(int32_t s, Vec3i v) { return v * s; }

// Well-mixed hash: neighbouring cells differ in a few low bits, which must still reach every
// bit of the result.
std::size_t hashValue(Vec3i v);

}  // namespace gw

template <>
struct std::hash<gw::Vec3i> {
  std::size_t operator()(gw::Vec3i v) const noexcept { return gw::hashValue(v); }
};
