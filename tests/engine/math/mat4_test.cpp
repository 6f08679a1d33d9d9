/*
 * Checks building a matrix from translation, rotation and scale, its inverses and transpose, and
 * the two projections. Expected results are worked out separately, by applying the same steps with
 * Quat and Vec3, by undoing a transform, or from points on the edges of the view volume. Layout
 * entries and fallback results are compared exactly, computed transforms within a tolerance.
 */
#include "engine/math/mat4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/math_test_support.h"

namespace gw {
namespace {

const Vec3 kPos{3, -2, 7};
const Quat kRot = Quat::euler(30, -50, 110);
// The scale differs per axis on purpose: a uniform one gives the same result before or after the
// rotation and would hide a wrong order.
const Vec3 kScale{2, 0.5f, 3};

TEST(Mat4Trs, ScalesThenRotatesThenTranslatesInColumnMajorLayout) {
  const Mat4 m = Mat4::trs(kPos, kRot, kScale);
  const Vec3 p{1, -4, 0.25f};
  EXPECT_TRUE(near(m.multiplyPoint3x4(p), kPos + kRot * scale(kScale, p), 1e-5f));
  EXPECT_TRUE(near(m.multiplyPoint(p), m.multiplyPoint3x4(p), 1e-5f));
  // A vector is a direction, so kPos is absent from the expected value.
  EXPECT_TRUE(near(m.multiplyVector(p), kRot * scale(kScale, p), 1e-5f));
  // OpenGL reads the translation from the last four floats.
  EXPECT_EQ((Vec3{m.m[12], m.m[13], m.m[14]}), kPos);
  EXPECT_EQ(m.m[15], 1);
  const Mat4 parent = Mat4::trs({0, 1, 0}, Quat::angleAxis(90, Vec3::up()), Vec3::one());
  // The right-hand matrix acts first: m moves the point into the parent's space, then parent moves
  // it on.
  EXPECT_TRUE(near((parent * m).multiplyPoint(p), parent.multiplyPoint(m.multiplyPoint(p)), 1e-5f));
}

TEST(Mat4Inverse, GeneralAndAffineInversesUndoTrs) {
  const Mat4 m = Mat4::trs(kPos, kRot, kScale);
  for (const Mat4& inv : {m.inverse(), m.inverseAffine()}) {
    EXPECT_TRUE(approximatelyEqual(m * inv, Mat4::identity(), 1e-5f));
    EXPECT_TRUE(approximatelyEqual(inv * m, Mat4::identity(), 1e-5f));
    EXPECT_TRUE(near(inv.multiplyPoint(m.multiplyPoint({5, 6, -7})), {5, 6, -7}, 1e-4f));
  }
  // The inverse of a trs is the reversed steps: undo translation, rotation, then scale.
  const Mat4 steps = Mat4::trs(Vec3::zero(), Quat::identity(), {0.5f, 2, 1.0f / 3}) *
                     Mat4::trs(Vec3::zero(), kRot.inverse(), Vec3::one()) *
                     Mat4::trs(-kPos, Quat::identity(), Vec3::one());
  // The rightmost factor of steps acts first: move by -kPos, turn back, then scale by 1/2, 2 and
  // 1/3, the reciprocals of kScale.
  EXPECT_TRUE(approximatelyEqual(m.inverse(), steps, 1e-5f));
}

TEST(Mat4Inverse, InvertsAProjectionAndZeroesASingularMatrix) {
  const Mat4 proj = Mat4::perspective(60, 16.0f / 9, 0.3f, 1000);
  const Vec3 ndc{0.5f, -0.25f, 0.2f};
  // The trip back and out again works only if multiplyPoint divides by w, which is not 1 after a
  // projection or its inverse.
  EXPECT_TRUE(near(proj.multiplyPoint(proj.inverse().multiplyPoint(ndc)), ndc, 1e-4f));

  // A zero y scale flattens space onto a plane, so no inverse exists. Both functions must return
  // exactly Mat4{} instead of infinities or NaN.
  const Mat4 flat = Mat4::trs(kPos, kRot, {1, 0, 1});
  EXPECT_EQ(flat.inverse(), Mat4{});
  EXPECT_EQ(flat.inverseAffine(), Mat4{});
}

TEST(Mat4Transpose, SwapsRowsAndColumns) {
  const Mat4 m = Mat4::trs(kPos, kRot, kScale);
  const Mat4 t = m.transpose();
  // The translation sits in column 3 of m, so after the swap it is read from row 3.
  EXPECT_EQ((Vec3{t.at(3, 0), t.at(3, 1), t.at(3, 2)}), kPos);
  EXPECT_EQ(t.transpose(), m);
}

TEST(Mat4Perspective, MapsTheForwardFrustumToOpenGlClipSpace) {
  // The local near hides the near() helper inside this test, which is why points are compared one
  // component at a time.
  const float near = 0.5f, far = 100, fovY = 60, aspect = 2;
  const Mat4 p = Mat4::perspective(fovY, aspect, near, far);
  EXPECT_NEAR(p.multiplyPoint({0, 0, near}).z, -1, 1e-5f);
  EXPECT_NEAR(p.multiplyPoint({0, 0, far}).z, 1, 1e-5f);
  // Half the view height at depth 1, tan(30 degrees) or about 0.577. At depth 10 the corner is
  // near (11.5, 5.77) and still has to land on (1, 1).
  const float halfHeight = std::tan(fovY * kDeg2Rad / 2);
  for (float depth : {1.0f, 10.0f, 70.0f}) {
    const Vec3 corner = p.multiplyPoint({aspect * halfHeight * depth, halfHeight * depth, depth});
    EXPECT_NEAR(corner.x, 1, 1e-5f) << "right edge at depth " << depth;
    EXPECT_NEAR(corner.y, 1, 1e-5f) << "top edge at depth " << depth;
  }
  // Depth grows monotonically and clip w is the view depth.
  EXPECT_LT(p.multiplyPoint({0, 0, 2}).z, p.multiplyPoint({0, 0, 3}).z);
  // This 1 copies view z into w, so visible points have positive z. The 0 below keeps w free of
  // any constant part.
  EXPECT_EQ(p.at(3, 2), 1);
  EXPECT_EQ(p.at(3, 3), 0);
}

TEST(Mat4Orthographic, MapsTheBoxToTheUnitCube) {
  const Mat4 o = Mat4::orthographic(-4, 6, -1, 3, 0.1f, 50);
  EXPECT_TRUE(near(o.multiplyPoint({-4, -1, 0.1f}), {-1, -1, -1}));
  EXPECT_TRUE(near(o.multiplyPoint({6, 3, 50}), {1, 1, 1}));
  // The middle of each range, such as (-4 + 6) / 2 = 1 and (0.1 + 50) / 2 = 25.05, lands on the
  // origin because depth is linear here, unlike in a perspective.
  EXPECT_TRUE(near(o.multiplyPoint({1, 1, 25.05f}), {0, 0, 0}));
}

// Each call spoils the matrix in one way, such as an empty depth range, a zero aspect or a NaN.
// Identity keeps infinities and NaN out of later products.
TEST(Mat4Projection, DegenerateArgumentsGiveIdentity) {
  EXPECT_EQ(Mat4::perspective(60, 1, 5, 5), Mat4::identity());
  EXPECT_EQ(Mat4::perspective(60, 0, 0.1f, 10), Mat4::identity());
  EXPECT_EQ(Mat4::perspective(0, 1, 0.1f, 10), Mat4::identity());
  EXPECT_EQ(Mat4::perspective(60, 1, 0, 10), Mat4::identity());
  EXPECT_EQ(Mat4::perspective(60, std::nanf(""), 0.1f, 10), Mat4::identity());
  EXPECT_EQ(Mat4::orthographic(1, 1, 0, 1, 0, 1), Mat4::identity());
  EXPECT_EQ(Mat4::orthographic(0, 1, 0, 1, 2, 2), Mat4::identity());
}

}  // namespace
}  // namespace gw
