/*
 * Checks how quaternions are built, read back as Euler angles, blended and inverted. Results are
 * compared either by rotating known vectors or through sameRotation, because a quaternion and its
 * negation are the same rotation and comparing components would reject a correct answer. Exact
 * comparison is kept for the degenerate inputs that must yield identity. The tests share no state,
 * and the random ones use fixed seeds.
 */
#include "engine/math/quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "engine/math/vec3i.h"
#include "tests/engine/math/math_test_support.h"

namespace gw {
namespace {

// Distance from deg to the nearest multiple of 90, with 360 counting as one.
float offQuarterTurn(float deg) {
  // Takes the smaller of the remainder and its complement, so 89.999 and 90.001 both give about
  // 0.001. fmod keeps the sign of its input, so deg must not be negative.
  const float r = std::fmod(deg, 90.0f);
  return std::fmin(r, 90.0f - r);
}

TEST(QuatEuler, KnownQuarterTurns) {
  struct Case {
    Vec3 euler, in, out;
  };
  // The single-axis rows fix the direction of a positive turn about each axis. The combined rows
  // fix the order z, then x, then y, using vectors that end up elsewhere in another order.
  const Case cases[] = {
      {{0, 90, 0}, Vec3::right(), Vec3::back()},
      {{0, 90, 0}, Vec3::forward(), Vec3::right()},
      {{90, 0, 0}, Vec3::forward(), Vec3::down()},
      {{90, 0, 0}, Vec3::up(), Vec3::forward()},
      {{0, 0, 90}, Vec3::right(), Vec3::up()},
      {{0, 0, 90}, Vec3::up(), Vec3::left()},
      // z before x: right -z-> up -x-> forward (x first would leave right alone, then z: up).
      {{90, 0, 90}, Vec3::right(), Vec3::forward()},
      // x before y: forward -x-> down -y-> down (y first would give right).
      {{90, 90, 0}, Vec3::forward(), Vec3::down()},
      // z before y: right -z-> up -y-> up (y first would give back, then z: back).
      {{0, 90, 90}, Vec3::right(), Vec3::up()},
      // All three: up -z-> left -x-> left -y-> forward.
      {{90, 90, 90}, Vec3::up(), Vec3::forward()},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(near(Quat::euler(c.euler) * c.in, c.out))
        << "euler " << testing::PrintToString(c.euler) << " on " << testing::PrintToString(c.in);
  }
  EXPECT_TRUE(near(Quat::angleAxis(90, Vec3::up()) * Vec3::right(), Vec3::back()));
}

TEST(QuatEuler, QuarterTurnOrientationsRoundTrip) {
  // An orientation is identified by where it sends forward and up. The 64 angle triples collapse
  // to 24 entries: 6 directions for forward times 4 for up.
  std::set<std::tuple<int, int, int, int, int, int>> orientations;
  for (int x = 0; x < 360; x += 90) {
    for (int y = 0; y < 360; y += 90) {
      for (int z = 0; z < 360; z += 90) {
        const Quat q = Quat::euler(float(x), float(y), float(z));
        // The angles read back may be another triple for the same rotation, so they are checked
        // only for range and for being quarter turns; the rotation rebuilt from them is what must
        // match.
        const Vec3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
          EXPECT_GE(e[i], 0.0f);
          EXPECT_LT(e[i], 360.0f);
          EXPECT_LT(offQuarterTurn(e[i]), 1e-3f) << x << " " << y << " " << z << " -> " << e[i];
        }
        EXPECT_TRUE(sameRotation(Quat::euler(e), q)) << x << " " << y << " " << z;
        // Rounding to whole axes removes float error, which would otherwise make one orientation
        // count as several.
        const Vec3i f = Vec3i::roundFrom(q * Vec3::forward());
        const Vec3i u = Vec3i::roundFrom(q * Vec3::up());
        orientations.insert({f.x, f.y, f.z, u.x, u.y, u.z});
      }
    }
  }
  EXPECT_EQ(orientations.size(), 24u);  // the table reaches every quarter-turn orientation
}

TEST(QuatEuler, ReadsBackTheAnglesItWasBuiltFrom) {
  struct Case {
    Vec3 in, out;
  };
  // Angles come back in [0, 360), so -10 reads as 350 and 400 as 40. For x = 120 the equivalent
  // triple has x = 180 - 120 = 60 with y and z half a turn further. At x = 90 the result is y - z
  // = 30 - 20 = 10, at x = -90 it is y + z = 50.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 400, 0}, {45, 40, 0}},
      {{120, 0, 0}, {60, 180, 180}},  // x beyond 90 reads back through the other branch
      // At x = +-90 only y - z (or y + z) matters; z reads back as 0.
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 e = Quat::euler(c.in).eulerAngles();
    EXPECT_TRUE(near(e, c.out, 2e-3f)) << testing::PrintToString(c.in) << " -> " << testing::PrintToString(e);
  }
}

TEST(QuatEuler, ArbitraryAndNearGimbalRotationsRoundTrip) {
  // The generator's sequence is fixed by the standard but the distribution's is not, so the angles
  // may differ between standard libraries.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> any(-360, 360);
  std::vector<Vec3> angles;
  for (int i = 0; i < 500; ++i) angles.push_back({any(rng), any(rng), any(rng)});
  // Approaches both poles from either side, where y and z come to turn about the same axis. An
  // offset of 0.01 gives x = 89.99, 90.01, -90.01 and -89.99.
  for (float offset : {0.0f, 1e-4f, 1e-3f, 0.01f, 0.05f, 0.1f, 1.0f}) {
    for (float x : {90 - offset, 90 + offset, -90 - offset, -90 + offset}) {
      angles.push_back({x, any(rng), any(rng)});
    }
  }
  for (const Vec3& a : angles) {
    const Quat q = Quat::euler(a);
    const Vec3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // Compares rotations rather than angles, since near a pole very different y and z can describe
    // almost the same rotation.
    EXPECT_LT(angle(Quat::euler(e), q), 3e-3f) << testing::PrintToString(a);
  }
}

TEST(QuatFromTo, ParallelOppositeAndGeneralDirections) {
  // Only direction counts, so a vector of length 2 along forward needs no turn.
  EXPECT_TRUE(sameRotation(Quat::fromToRotation({0, 0, 2}, Vec3::forward()), Quat::identity()));

  // Turning around horizontally stays upright.
  const Quat turn = Quat::fromToRotation(Vec3::forward(), Vec3::back());
  EXPECT_TRUE(near(turn * Vec3::forward(), Vec3::back()));
  EXPECT_TRUE(near(turn * Vec3::up(), Vec3::up()));
  // Opposite directions leave the axis open, as any perpendicular one gives a half turn. Here only
  // the image and the 180 degrees are checked, while the up to down case below also requires right
  // to stay in place.
  const Quat tilted = Quat::fromToRotation({1, 1, 0}, {-1, -1, 0});
  EXPECT_TRUE(near(tilted * Vec3{1, 1, 0}.normalized(), Vec3{-1, -1, 0}.normalized()));
  EXPECT_NEAR(angle(Quat::identity(), tilted), 180, 1e-3f);
  const Quat flip = Quat::fromToRotation(Vec3::up(), Vec3::down());
  EXPECT_TRUE(near(flip * Vec3::up(), Vec3::down()));
  EXPECT_TRUE(near(flip * Vec3::right(), Vec3::right()));

  std::mt19937 rng(99);
  std::uniform_real_distribution<float> coord(-3, 3);
  for (int i = 0; i < 200; ++i) {
    const Vec3 from{coord(rng), coord(rng), coord(rng)};
    const Vec3 to{coord(rng), coord(rng), coord(rng)};
    const Quat q = Quat::fromToRotation(from, to);
    EXPECT_TRUE(near(q * from.normalized(), to.normalized(), 1e-4f));
    EXPECT_NEAR(angle(Quat::identity(), q), angle(from, to), 1e-2f);  // the shortest turn
  }
  // A zero vector has no direction to turn from, so the answer is exactly identity.
  EXPECT_EQ(Quat::fromToRotation(Vec3::zero(), Vec3::up()), Quat::identity());
}

TEST(QuatLookRotation, PointsForwardAndKeepsUpAsCloseAsPossible) {
  EXPECT_TRUE(sameRotation(Quat::lookRotation({1, 0, 1}), Quat::euler(0, 45, 0)));
  // An up hint leaning 45 degrees towards right is a roll of -45, because a positive z turn
  // carries up towards left.
  EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3::forward(), {1, 1, 0}), Quat::euler(0, 0, -45)));

  const Vec3 dir = Vec3{2, -1, 3}.normalized();
  const Quat q = Quat::lookRotation(dir);
  EXPECT_TRUE(near(q * Vec3::forward(), dir));
  EXPECT_NEAR(dot(q * Vec3::right(), Vec3::up()), 0, 1e-5f);  // no roll
  // Rules out the upside-down answer, whose right vector would be level too.
  EXPECT_GT(dot(q * Vec3::up(), Vec3::up()), 0);
}

TEST(QuatLookRotation, DegenerateDirectionsHaveDefinedAnswers) {
  // Forward is parallel to the default up here, so up cannot settle the roll. The answer is the
  // shortest turn from forward, which leaves right where it was.
  const Quat up = Quat::lookRotation(Vec3::up());
  EXPECT_TRUE(near(up * Vec3::forward(), Vec3::up()));
  EXPECT_TRUE(sameRotation(up, Quat::fromToRotation(Vec3::forward(), Vec3::up())));
  EXPECT_TRUE(near(up * Vec3::right(), Vec3::right()));

  const Quat down = Quat::lookRotation({0, -3, 0});
  EXPECT_TRUE(near(down * Vec3::forward(), Vec3::down()));
  EXPECT_TRUE(near(down * Vec3::up(), Vec3::forward()));

  // A zero up hint leaves the roll open, so only the forward direction is checked.
  EXPECT_TRUE(near(Quat::lookRotation(Vec3::left(), Vec3::zero()) * Vec3::forward(), Vec3::left()));
  EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
}

TEST(QuatSlerp, EndpointsMidpointAndShortestPath) {
  const Quat a = Quat::euler(10, 20, 30);
  const Quat b = Quat::euler(-40, 100, 5);
  EXPECT_TRUE(sameRotation(slerp(a, b, 0), a));
  EXPECT_TRUE(sameRotation(slerp(a, b, 1), b));
  // The blend factor is clamped, so 7 acts as 1 and -1 as 0.
  EXPECT_TRUE(sameRotation(slerp(a, b, 7), b));
  EXPECT_TRUE(sameRotation(slerp(a, b, -1), a));
  const Quat mid = slerp(a, b, 0.5f);
  EXPECT_NEAR(angle(a, mid), angle(a, b) / 2, 1e-3f);
  EXPECT_NEAR(angle(mid, b), angle(a, b) / 2, 1e-3f);

  const Quat quarter = Quat::angleAxis(90, Vec3::up());
  EXPECT_TRUE(sameRotation(slerp(Quat::identity(), quarter, 0.5f), Quat::angleAxis(45, Vec3::up())));
  // 270 degrees one way is 90 the other; the midpoint lies on the short arc.
  EXPECT_TRUE(
      sameRotation(slerp(Quat::identity(), Quat::angleAxis(270, Vec3::up()), 0.5f), Quat::angleAxis(-45, Vec3::up())));
  // With rotations this close, the textbook slerp formula divides by a sine near zero, so this
  // covers the nearly parallel case.
  const Quat close = Quat::angleAxis(0.5f, Vec3::right());
  EXPECT_TRUE(sameRotation(slerp(Quat::identity(), close, 0.5f), Quat::angleAxis(0.25f, Vec3::right())));
}

TEST(QuatRotateTowards, StepsByMaxDegreesAndStopsOnTarget) {
  const Quat to = Quat::angleAxis(90, Vec3::up());
  EXPECT_TRUE(sameRotation(rotateTowards(Quat::identity(), to, 30), Quat::angleAxis(30, Vec3::up())));
  EXPECT_TRUE(sameRotation(rotateTowards(Quat::identity(), to, 200), to));
  // No angle is left to cover, so a step computed as a share of the remaining angle would divide
  // by zero.
  EXPECT_TRUE(sameRotation(rotateTowards(to, to, 5), to));
}

TEST(QuatAngle, IsTheShortestTurnAndPreciseForSmallAngles) {
  EXPECT_NEAR(angle(Quat::identity(), Quat::angleAxis(350, Vec3::up())), 10, 1e-3f);
  EXPECT_NEAR(angle(Quat::euler(0, 10, 0), Quat::euler(0, 100, 0)), 90, 1e-3f);
  // acos of the dot product loses everything below about 0.03 degrees.
  EXPECT_NEAR(angle(Quat::identity(), Quat::angleAxis(0.01f, Vec3::forward())), 0.01f, 1e-4f);
}

TEST(QuatApproximatelyEqual, TreatsNegatedQuaternionAsTheSameRotation) {
  const Quat q = Quat::euler(10, 20, 30);
  EXPECT_TRUE(approximatelyEqual(q, Quat{-q.x, -q.y, -q.z, -q.w}));
  // Flipping one component gives a different rotation; only negating all four keeps it.
  EXPECT_FALSE(approximatelyEqual(q, Quat{-q.x, q.y, q.z, q.w}));
  EXPECT_TRUE(near(Quat{-q.x, -q.y, -q.z, -q.w} * Vec3::right(), q * Vec3::right()));
}

TEST(QuatInverse, UndoesTheRotation) {
  const Quat q = Quat::euler(33, -71, 140);
  EXPECT_TRUE(sameRotation(q * q.inverse(), Quat::identity()));
  EXPECT_TRUE(near(q.inverse() * (q * Vec3{1, 2, 3}), {1, 2, 3}, 1e-4f));
  // At length 3 the plain conjugate would give a product of length 9 instead of 1, so this checks
  // that inverse accounts for length.
  const Quat scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
  EXPECT_TRUE(sameRotation(scaled.inverse() * scaled, Quat::identity()));
  EXPECT_TRUE(sameRotation(scaled.normalized(), q));
  EXPECT_EQ((Quat{0, 0, 0, 0}).normalized(), Quat::identity());
}

}  // namespace
}  // namespace gw
