/*
 * Builds and applies 4x4 transforms for column vectors: translation sits in column 3, and in a
 * product the right-hand matrix acts first. Projections look along positive z and map near to -1
 * and far to 1. Unusable arguments give the identity from the projection builders, whereas a
 * matrix that cannot be inverted gives a default-constructed Mat4, so callers can meet two
 * different fallback results.
 */
#include "engine/math/mat4.h"

#include <cmath>

namespace gw {

namespace {

// Inverse of the upper 3x3 block in double, as rows; false when singular.
bool invert3x3(const Mat4& a, double (&out)[3][3]) {
  const auto e = [&a](int r, int c) { return static_cast<double>(a.at(r, c)); };
  // These are the cofactors already transposed, so dividing by the determinant finishes the
  // inverse. For a diagonal of 2, 4, 5 the first entry is 20, the determinant 40 and the result
  // 0.5.
  out[0][0] = e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1);
  out[0][1] = e(0, 2) * e(2, 1) - e(0, 1) * e(2, 2);
  out[0][2] = e(0, 1) * e(1, 2) - e(0, 2) * e(1, 1);
  out[1][0] = e(1, 2) * e(2, 0) - e(1, 0) * e(2, 2);
  out[1][1] = e(0, 0) * e(2, 2) - e(0, 2) * e(2, 0);
  out[1][2] = e(0, 2) * e(1, 0) - e(0, 0) * e(1, 2);
  out[2][0] = e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0);
  out[2][1] = e(0, 1) * e(2, 0) - e(0, 0) * e(2, 1);
  out[2][2] = e(0, 0) * e(1, 1) - e(0, 1) * e(1, 0);
  // Row 0 of the matrix times column 0 of the cofactors, which reuses the products above.
  const double det = e(0, 0) * out[0][0] + e(0, 1) * out[1][0] + e(0, 2) * out[2][0];
  // Only an exact zero or a non-finite determinant is refused. By then `out` holds undivided
  // cofactors, so it must not be used after false.
  if (det == 0 || !std::isfinite(det)) return false;
  for (auto& row : out) {
    for (double& v : row) v /= det;
  }
  return true;
}

}  // namespace

// The rotation's matrix written out (the same as rotating each axis by it), each column scaled:
// the renderers' world matrices are built here, thousands a frame when a group moves.
Mat4 Mat4::trs(Vec3 pos, Quat rot, Vec3 scale) {
  // Expects a unit quaternion, as the formulas do not normalise. A quarter turn about z has zz =
  // wz = 0.5, so column 0 becomes (0, 1, 0) times scale.x: scale acts first, then rotation, then
  // translation.
  const float x = rot.x, y = rot.y, z = rot.z, w = rot.w;
  const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z;
  const float wx = w * x, wy = w * y, wz = w * z;
  Mat4 r = identity();
  r.at(0, 0) = (1 - 2 * (yy + zz)) * scale.x;
  r.at(1, 0) = 2 * (xy + wz) * scale.x;
  r.at(2, 0) = 2 * (xz - wy) * scale.x;
  r.at(0, 1) = 2 * (xy - wz) * scale.y;
  r.at(1, 1) = (1 - 2 * (xx + zz)) * scale.y;
  r.at(2, 1) = 2 * (yz + wx) * scale.y;
  r.at(0, 2) = 2 * (xz + wy) * scale.z;
  r.at(1, 2) = 2 * (yz - wx) * scale.z;
  r.at(2, 2) = (1 - 2 * (xx + yy)) * scale.z;
  r.at(0, 3) = pos.x;
  r.at(1, 3) = pos.y;
  r.at(2, 3) = pos.z;
  return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float near, float far) {
  // Written as a negated "all good" test so that NaN arguments, which fail each comparison, are
  // refused too.
  if (!(fovYDeg > 0 && fovYDeg < 180 && aspect > 0 && near > 0 && far > near)) return identity();
  // A field of view of 90 degrees gives 1; with an aspect of 2 the x scale is then 0.5.
  const float focal = 1 / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  Mat4 p;
  p.at(0, 0) = focal / aspect;
  p.at(1, 1) = focal;
  // Clip w is the view depth itself, positive in front of the camera.
  p.at(2, 2) = (far + near) / (far - near);
  // With near 1 and far 3 the two depth terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and
  // depth 3 gives (6 - 3) / 3 = 1.
  p.at(2, 3) = -2 * far * near / (far - near);
  p.at(3, 2) = 1;
  return p;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float near, float far) {
  const float width = right - left, height = top - bottom, depth = far - near;
  // Reversed bounds are accepted and flip that axis; only an empty extent is refused. One infinite
  // or NaN extent makes the sum non-finite, so a single check covers all three.
  if (!(width != 0 && height != 0 && depth != 0) || !std::isfinite(width + height + depth)) {
    return identity();
  }
  Mat4 o = identity();
  o.at(0, 0) = 2 / width;
  o.at(1, 1) = 2 / height;
  o.at(2, 2) = 2 / depth;
  // Moves the middle of the range to 0. For left 0 and right 800 the offset is -1, so x = 800
  // lands on 800 * 2 / 800 - 1 = 1.
  o.at(0, 3) = -(right + left) / width;
  o.at(1, 3) = -(top + bottom) / height;
  o.at(2, 3) = -(far + near) / depth;
  return o;
}

// The full transform with the perspective divide. A point whose w is 0 has no finite image and
// comes back undivided.
Vec3 Mat4::multiplyPoint(Vec3 p) const {
  const Vec3 q = multiplyPoint3x4(p);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  return w != 0 ? q / w : q;
}

// Ignores the bottom row, so it matches multiplyPoint() only where that row is 0, 0, 0, 1.
Vec3 Mat4::multiplyPoint3x4(Vec3 p) const { return multiplyVector(p) + Vec3{at(0, 3), at(1, 3), at(2, 3)}; }

// Leaves translation out, as suits directions and offsets.
Vec3 Mat4::multiplyVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::inverse() const {
  // Cofactors from the 2x2 minors of the top two and bottom two rows, in double so that
  // well-conditioned matrices come back to float precision.
  const auto a = [this](int r, int c) { return static_cast<double>(at(r, c)); };
  const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  // Each s minor comes from the top two rows and pairs with the c minor of the other two columns:
  // s0 uses columns 0 and 1, c5 columns 2 and 3. The signs follow from the column order, so
  // renumbering a minor means changing both its partner and its sign.
  const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  if (det == 0 || !std::isfinite(det)) return Mat4{};

  // Laid out as the transposed cofactors, so row and column carry over directly to the result.
  const double b[4][4] = {{a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3,
                           a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3},
                          {-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1,
                           -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1},
                          {a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0,
                           a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0},
                          {-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0,
                           -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0}};
  Mat4 inv;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) inv.at(row, col) = static_cast<float>(b[row][col] / det);
  }
  return inv;
}

// Cheaper than inverse(), but it never reads the bottom row and so needs an affine matrix. Undoing
// y = L * x + t gives x = L⁻¹ * y - L⁻¹ * t: scale 2 with translation 6 becomes scale 0.5 with
// translation -3.
Mat4 Mat4::inverseAffine() const {
  double linear[3][3];
  if (!invert3x3(*this, linear)) return Mat4{};
  Mat4 inv = identity();
  for (int row = 0; row < 3; ++row) {
    double translation = 0;
    for (int col = 0; col < 3; ++col) {
      inv.at(row, col) = static_cast<float>(linear[row][col]);
      // Summed in double from the unrounded inverse, so rounding to float happens once, at the
      // end.
      translation -= linear[row][col] * at(col, 3);
    }
    inv.at(row, 3) = static_cast<float>(translation);
  }
  return inv;
}

Mat4 Mat4::transpose() const {
  Mat4 t;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) t.at(row, col) = at(col, row);
  }
  return t;
}

// (a * b) applied to a point equals a applied to b's result, so a parent's matrix goes on the
// left.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
      r.at(row, col) = sum;
    }
  }
  return r;
}

// The tolerance is absolute and applies to each entry alone, so large translations need a larger
// eps than rotation entries do.
bool approximatelyEqual(const Mat4& a, const Mat4& b, float eps) {
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(a.m[i] - b.m[i]) > eps) return false;
  }
  return true;
}

}  // namespace gw
