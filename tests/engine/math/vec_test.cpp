/*
 * Checks the vector and rectangle types: axis conventions, normalizing, angles, projection,
 * stepping, rounding to cells, hashing of cells and rectangle edges. Cases with a simple exact
 * answer use EXPECT_EQ, those with float error use near or EXPECT_NEAR. The hash tests look at how
 * cells spread as well as at correct lookup, since a map with a poor hash still answers correctly,
 * only slowly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>

#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"
#include "tests/engine/math/math_test_support.h"

namespace gw {
namespace {

TEST(Vec3, CrossFollowsTheLeftHandedAxes) {
  EXPECT_EQ(cross(Vec3::up(), Vec3::forward()), Vec3::right());
  EXPECT_EQ(cross(Vec3::forward(), Vec3::right()), Vec3::up());
  EXPECT_EQ(cross(Vec3::right(), Vec3::up()), Vec3::forward());
}

TEST(Vec3, NormalizedKeepsDirectionAndLeavesTinyVectorsAtZero) {
  EXPECT_TRUE(near(Vec3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f}));
  EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
  // A length of 1e-6 already counts as zero, so callers must expect a zero vector and not a unit
  // one.
  EXPECT_EQ((Vec3{1e-6f, 0, 0}).normalized(), Vec3::zero());
  Vec3 v{0, -5, 0};
  v.normalize();
  EXPECT_EQ(v, Vec3::down());
  EXPECT_EQ((Vec2{0, -2}).normalized(), (Vec2{0, -1}));
  EXPECT_EQ(Vec2::zero().normalized(), Vec2::zero());
}

TEST(Vec3, AngleIsUnsignedAndPreciseForNearlyParallelVectors) {
  EXPECT_NEAR(angle(Vec3::right(), Vec3::forward()), 90, 1e-4f);
  EXPECT_NEAR(angle(Vec3::right(), Vec3::left()), 180, 1e-4f);
  EXPECT_NEAR(angle(Vec3{2, 0, 0}, Vec3{1, 1, 0}), 45, 1e-4f);
  // acos of the dot product would round this to 0.
  EXPECT_NEAR(angle(Vec3{1, 0, 0}, Vec3{1, 1e-4f, 0}), 1e-4f * kRad2Deg, 1e-6f);
  EXPECT_EQ(angle(Vec3::zero(), Vec3::up()), 0);
}

TEST(Vec3, ProjectOnPlaneRemovesTheNormalComponent) {
  // The normal need not be unit length: the dot product 10 over the squared length 25 gives 0.4,
  // and 0.4 * 5 removes the whole y of 2.
  EXPECT_TRUE(near(projectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
  EXPECT_TRUE(near(projectOnPlane({1, 1, 0}, Vec3{1, 1, 0}.normalized()), Vec3::zero()));
  // A zero normal defines no plane, so the vector comes back unchanged.
  EXPECT_EQ(projectOnPlane({1, 2, 3}, Vec3::zero()), (Vec3{1, 2, 3}));
}

TEST(Vec3, MoveTowardsStepsAlongTheLineWithoutOvershoot) {
  EXPECT_TRUE(near(moveTowards(Vec3::zero(), {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
  EXPECT_EQ(moveTowards(Vec3::zero(), {3, 4, 0}, 5), (Vec3{3, 4, 0}));
  // Distance and step are both zero here, so scaling by step over distance would be 0 / 0.
  EXPECT_EQ(moveTowards(Vec3::one(), Vec3::one(), 0), Vec3::one());
}

TEST(Vec3i, RoundFromUsesHalvesToEvenPerComponent) {
  EXPECT_EQ(Vec3i::roundFrom({0.5f, 1.5f, -2.5f}), (Vec3i{0, 2, -2}));
  EXPECT_EQ(Vec3i::roundFrom({-0.5f, 2.5000002f, -1.5f}), (Vec3i{0, 3, -2}));
  EXPECT_EQ(Vec3i::roundFrom({3.0f, -0.49999997f, 7.4f}), (Vec3i{3, 0, 7}));
}

TEST(Vec3i, KeysAMapOfManyCellsWithoutCollisionsPilingUp) {
  std::unordered_map<Vec3i, int> cells;
  int n = 0;
  for (int x = -50; x < 50; ++x) {
    for (int y = 0; y < 10; ++y) {
      for (int z = -50; z < 50; ++z) cells[{x, y, z}] = n++;
    }
  }
  ASSERT_EQ(cells.size(), 100000u);
  // The second pass visits the cells in the same order, so each must still hold its own number;
  // two keys treated as equal would have overwritten one.
  n = 0;
  for (int x = -50; x < 50; ++x) {
    for (int y = 0; y < 10; ++y) {
      for (int z = -50; z < 50; ++z) ASSERT_EQ(cells.at({x, y, z}), n++);
    }
  }
  EXPECT_EQ(cells.count({50, 0, 0}), 0u);
  // A weak mix (x ^ y ^ z, or small multipliers) puts hundreds of these cells in one bucket.
  std::size_t fullest = 0;
  for (std::size_t b = 0; b < cells.bucket_count(); ++b) fullest = std::max(fullest, cells.bucket_size(b));
  EXPECT_LE(fullest, 16u);
}

TEST(Vec3i, HashSeparatesPermutedAndNegatedCells) {
  const std::hash<Vec3i> h;
  // Reorderings and sign flips of the same numbers, which a symmetric mix such as x ^ y ^ z would
  // partly map to one value.
  const Vec3i cells[] = {{1, 2, 3}, {3, 2, 1}, {2, 1, 3}, {-1, -2, -3}, {1, 2, -3}, {0, 0, 0}};
  for (const Vec3i& a : cells) {
    for (const Vec3i& b : cells) {
      if (!(a == b)) {
        EXPECT_NE(h(a), h(b));
      }
    }
  }
}

TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
  // The last two values are width and height, so the excluded max edges lie at x = 40 and y = 60.
  const Rect r{10, 20, 30, 40};
  struct Case {
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {
      {{10, 20}, true},  {{25, 40}, true},     {{39.99f, 59.99f}, true}, {{40, 30}, false},
      {{20, 60}, false}, {{9.99f, 30}, false}, {{20, 19.99f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
  EXPECT_EQ(r.center(), (Vec2{25, 40}));
}

TEST(Rect, OverlapsNeedsSharedInteriorNotJustAnEdge) {
  const Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.overlaps({5, 5, 10, 10}));
  // A rectangle wholly inside overlaps although no edges cross.
  EXPECT_TRUE(r.overlaps({2, 2, 1, 1}));
  EXPECT_FALSE(r.overlaps({10, 0, 5, 5}));
  EXPECT_FALSE(r.overlaps({0, -5, 10, 5}));
  EXPECT_FALSE(r.overlaps({20, 20, 1, 1}));
}

}  // namespace
}  // namespace gw
