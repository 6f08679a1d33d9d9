#include "engine/math/quat.h"

#include <cmath>

namespace gw {

namespace {

// Rotation matrix element (row, col) of a unit quaternion, by the usual formula.
struct RotationMatrix {
  float m[3][3];

  explicit RotationMatrix(Quat q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Laid out by hand, so the matrix reads as one.
    // clang-format off
    m[0][0] = 1 - 2 * (yy + zz); m[0][1] = 2 * (xy - wz);     m[0][2] = 2 * (xz + wy);
    m[1][0] = 2 * (xy + wz);     m[1][1] = 1 - 2 * (xx + zz); m[1][2] = 2 * (yz - wx);
    m[2][0] = 2 * (xz - wy);     m[2][1] = 2 * (yz + wx);     m[2][2] = 1 - 2 * (xx + yy);
    // clang-format on
  }
};

// The rotation whose matrix has the orthonormal columns right, up, forward. Picks the
// largest of w, x, y, z to divide by, so no branch loses precision.
Quat fromBasis(Vec3 right, Vec3 up, Vec3 forward) {
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    return Quat{(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4}.normalized();
  }
  if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
    return Quat{s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s}.normalized();
  }
  if (m11 > m22) {
    const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
    return Quat{(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s}.normalized();
  }
  const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
  return Quat{(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s}.normalized();
}

// A unit axis perpendicular to the unit vector dir: the one nearest to up, or nearest to right
// when dir is (nearly) vertical.
Vec3 perpendicularAxis(Vec3 dir) {
  const Vec3 nearUp = projectOnPlane(Vec3::up(), dir);
  if (nearUp.length() > 1e-3f) return nearUp.normalized();
  return projectOnPlane(Vec3::right(), dir).normalized();
}

Quat negated(Quat q) { return {-q.x, -q.y, -q.z, -q.w}; }

}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  const Vec3 n = axis.normalized();
  if (n == Vec3::zero()) return identity();
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  const Vec3 f = from.normalized();
  const Vec3 t = to.normalized();
  if (f == Vec3::zero() || t == Vec3::zero()) return identity();
  const float d = dot(f, t);
  // Near opposite the cross product vanishes and its direction is noise; pick the axis.
  if (d < -1 + 1e-6f) {
    const Vec3 axis = perpendicularAxis(f);
    return {axis.x, axis.y, axis.z, 0};
  }
  const Vec3 c = cross(f, t);
  return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.normalized();
  if (f == Vec3::zero()) return identity();
  const Vec3 right = cross(up.normalized(), f);
  if (right.length() < kEpsilon) return fromToRotation(Vec3::forward(), f);
  const Vec3 r = right.normalized();
  return fromBasis(r, cross(f, r), f);
}

Vec3 Quat::eulerAngles() const {
  const Quat q = normalized();
  const RotationMatrix r(q);
  // For euler(x, y, z): row 1 is (cos x sin z, cos x cos z, -sin x) and column 2 is
  // (sin y cos x, -sin x, cos y cos x); atan2 keeps x precise next to +-90, where asin does not.
  const float cosX = std::hypot(r.m[1][0], r.m[1][1]);
  const float xDeg = std::atan2(-r.m[1][2], cosX) * kRad2Deg;
  // Well above the float noise in cos x: below it the rotation is locked, and with z = 0 the
  // first column alone gives y.
  constexpr float kGimbalCos = 1e-5f;
  if (cosX <= kGimbalCos) {
    const float yDeg = std::atan2(-r.m[2][0], r.m[0][0]) * kRad2Deg;
    return {repeat(xDeg, 360), repeat(yDeg, 360), 0};
  }
  // Near the lock y is only known to about noise / cos x; taking z from what y and x leave
  // over absorbs that error, so the angles still rebuild this rotation.
  const float yDeg = std::atan2(r.m[0][2], r.m[2][2]) * kRad2Deg;
  const Quat rest = (angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right())).inverse() * q;
  const float zDeg = 2 * std::atan2(rest.z, rest.w) * kRad2Deg;
  return {repeat(xDeg, 360), repeat(yDeg, 360), repeat(zDeg, 360)};
}

Quat Quat::inverse() const {
  const float n2 = dot(*this, *this);
  if (n2 == 0) return identity();
  return {-x / n2, -y / n2, -z / n2, w / n2};
}

Quat Quat::normalized() const {
  const float len = std::sqrt(dot(*this, *this));
  if (len < kEpsilon) return identity();
  return {x / len, y / len, z / len, w / len};
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = 2.0f * cross(u, v);
  return v + q.w * t + cross(u, t);
}

float angle(Quat a, Quat b) {
  // atan2 of the relative rotation stays precise near 0, where acos of the dot does not.
  const Quat rel = a.normalized().inverse() * b.normalized();
  const float sinHalf = Vec3{rel.x, rel.y, rel.z}.length();
  return 2 * std::atan2(sinHalf, std::fabs(rel.w)) * kRad2Deg;
}

Quat slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = dot(a, b);
  if (d < 0) {
    b = negated(b);
    d = -d;
  }
  float wa = 1 - t;
  float wb = t;
  // Nearly equal rotations: sin(theta) is too small to divide by, and a straight blend is exact
  // enough.
  if (d < 0.9995f) {
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}.normalized();
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float total = angle(from, to);
  if (total == 0) return to;
  return slerp(from, to, maxDegrees / total);
}

bool approximatelyEqual(Quat a, Quat b, float eps) {
  const auto within = [eps](Quat p, Quat q) {
    return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps && std::fabs(p.z - q.z) <= eps &&
           std::fabs(p.w - q.w) <= eps;
  };
  return within(a, b) || within(a, negated(b));
}

}  // namespace gw
