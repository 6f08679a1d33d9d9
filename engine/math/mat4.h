// 4x4 float matrix, column-major as OpenGL expects it: m[col * 4 + row]. Transforms compose
// as column vectors (a * b applies b first). View space is left-handed with the camera
// looking along +z; the projections map it to OpenGL clip space (depth -1 near, +1 far).
#pragma once

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace gw {

struct Mat4 {
  float m[16] = {};  // all zero; use identity() for the neutral transform

  static constexpr Mat4 identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
  // Scale first, then rotate, then translate.
  static Mat4 trs(Vec3 pos, Quat rot, Vec3 scale);
  // Needs 0 < fovYDeg < 180, aspect > 0 and 0 < near < far; anything else gives identity.
  static Mat4 perspective(float fovYDeg, float aspect, float near, float far);
  // Degenerate arguments (an empty extent on any axis) give identity.
  static Mat4 orthographic(float left, float right, float bottom, float top, float near, float far);

  constexpr float& at(int row, int col) { return m[col * 4 + row]; }
  constexpr float at(int row, int col) const { return m[col * 4 + row]; }

  // Full point transform with the perspective divide (skipped when w comes out 0).
  Vec3 multiplyPoint(Vec3 p) const;
  // Point transform for affine matrices: no divide.
  Vec3 multiplyPoint3x4(Vec3 p) const;
  // Direction transform: the upper 3x3 only, no translation.
  Vec3 multiplyVector(Vec3 v) const;

  // General inverse; a singular matrix gives all zeros.
  Mat4 inverse() const;
  // Inverse of a matrix whose last row is (0, 0, 0, 1), such as trs(); cheaper and more
  // precise than inverse(). A singular 3x3 part gives all zeros.
  Mat4 inverseAffine() const;
  Mat4 transpose() const;

  friend Mat4 operator*(const Mat4& a, const Mat4& b);
  friend constexpr bool operator==(const Mat4&, const Mat4&) = default;
};

// True when every element of a and b is within eps.
bool approximatelyEqual(const Mat4& a, const Mat4& b, float eps = kEpsilon);

}  // namespace gw
