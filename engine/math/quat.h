// Unit quaternion rotations in scene space (left-handed, y up, z forward). Angles in degrees.
// Euler angles (x, y, z) apply z about forward first, then x about right, then y about up:
// euler(x, y, z) == angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward).
#pragma once

#include "engine/math/mathf.h"
#include "engine/math/vec3.h"

namespace gw {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // Rotation by degrees about axis (normalised here; a zero axis gives identity). With the
  // usual formula angleAxis(90, up) turns right into back.
  static Quat angleAxis(float degrees, Vec3 axis);
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  // Shortest rotation taking the direction from to the direction to. Opposite directions get
  // a half turn about the axis perpendicular to from that is nearest to up (nearest to right
  // when from is vertical), so a horizontal turn-around stays upright. A zero input: identity.
  static Quat fromToRotation(Vec3 from, Vec3 to);
  // Rotation whose z axis points along forward and whose y axis lies as close to up as
  // possible. Forward parallel to up (or a zero up) falls back to
  // fromToRotation(Vec3::forward(), forward); a zero forward gives identity.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

  // Euler angles (degrees) such that euler(eulerAngles()) is this rotation; each in [0, 360).
  // At x = 90 or 270 only y - z (or y + z) is defined: z is reported as 0.
  Vec3 eulerAngles() const;
  // Inverse rotation; for a unit quaternion this is the conjugate.
  Quat inverse() const;
  // Unit length; a zero quaternion gives identity.
  Quat normalized() const;

  // a * b applies b first, then a.
  friend Quat operator*(Quat a, Quat b);
  // Rotates v; assumes a unit quaternion.
  friend Vec3 operator*(Quat q, Vec3 v);
  friend constexpr bool operator==(Quat, Quat) = default;
};

constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle of the rotation taking a to b, in degrees [0, 180].
float angle(Quat a, Quat b);
// Spherical interpolation along the shorter arc; t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
// Turns from towards to by at most maxDegrees (never overshooting; negative stays at from).
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
// True when a and b are the same rotation within eps per component; q and -q count as equal.
bool approximatelyEqual(Quat a, Quat b, float eps = kEpsilon);

}  // namespace gw
