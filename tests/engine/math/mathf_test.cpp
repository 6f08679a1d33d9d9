/*
 * Checks the scalar math helpers against tables of inputs and expected results. One table of
 * rounding cases feeds three tests: roundHalfEven in the default rounding mode, the same function
 * in the other modes, and roundToInt, which must agree with it wherever the result fits an int32.
 * The remaining tests stand alone and cover wrapping, stepping, interpolation, tolerance and sign,
 * mainly at range ends and for degenerate input.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <limits>

namespace gw {
namespace {

struct RoundCase {
  float in;
  float expected;
};

constexpr RoundCase kRoundCases[] = {
    {1.5f, 2},
    {2.5f, 2},
    {-0.5f, 0},
    {-1.5f, -2},
    {0.5f, 0},
    {3.5f, 4},
    {-2.5f, -2},
    {0.49999997f, 0},
    {-0.49999997f, 0},
    {0.50000006f, 1},
    {1.4999999f, 1},
    {2.5000002f, 3},
    {-3.7f, -4},
    {0.0f, 0},
    {8388607.5f, 8388608},
    {8388606.5f, 8388606},
    {-8388607.5f, -8388608},
    {16777216.0f, 16777216},
    {3.0e9f, 3.0e9f},
};

TEST(RoundHalfEven, RoundsToNearestWithHalvesToEven) {
  for (const RoundCase& c : kRoundCases) {
    EXPECT_EQ(roundHalfEven(c.in), c.expected) << "input " << c.in;
  }
}

TEST(RoundHalfEven, IgnoresTheFloatingPointRoundingMode) {
  const int saved = std::fegetround();
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const RoundCase& c : kRoundCases) {
      EXPECT_EQ(roundHalfEven(c.in), c.expected) << "input " << c.in << " mode " << mode;
    }
  }
  // The rounding mode belongs to the thread, so later tests would inherit FE_TOWARDZERO without
  // this. The EXPECT checks above don't return early, so a mismatch still gets here.
  std::fesetround(saved);
}

TEST(RoundToInt, MatchesRoundHalfEvenAndSaturatesOutsideInt32) {
  for (const RoundCase& c : kRoundCases) {
    // Casting 3e9 to int32_t would be undefined, so that entry is left to the saturation checks
    // below.
    if (c.expected < 2147483648.0f) {
      EXPECT_EQ(roundToInt(c.in), static_cast<int32_t>(c.expected)) << "input " << c.in;
    }
  }
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(roundToInt(3.0e9f), kMax);
  EXPECT_EQ(roundToInt(2147483648.0f), kMax);
  EXPECT_EQ(roundToInt(-2147483648.0f), kMin);
  EXPECT_EQ(roundToInt(-1e20f), kMin);
  EXPECT_EQ(roundToInt(std::numeric_limits<float>::infinity()), kMax);
  EXPECT_EQ(roundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(roundToInt(2147483520.0f), 2147483520);  // largest float below 2^31
}

// The range is (-180, 180], so a half turn is +180 whichever way it is written, and 181 becomes
// -179. Whole turns drop out: 750 - 2 * 360 = 30.
TEST(DeltaAngle, IsTheShortestSignedTurnInHalfOpenRange) {
  struct Case {
    float a, b, expected;
  };
  const Case cases[] = {
      {0, 0, 0},
      {10, 350, -20},
      {350, 10, 20},
      {0, 180, 180},
      {180, 0, 180},
      {0, -180, 180},
      {0, 181, -179},
      {0, 750, 30},
      {-30, 30, 60},
      {720, -90, -90},
      {90, 270.0001f, -179.9999f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(deltaAngle(c.a, c.b), c.expected, 1e-3f) << c.a << " -> " << c.b;
  }
}

TEST(Repeat, WrapsIntoHalfOpenRange) {
  EXPECT_FLOAT_EQ(repeat(370, 360), 10);
  EXPECT_FLOAT_EQ(repeat(-10, 360), 350);
  EXPECT_EQ(repeat(720, 360), 0);
  // Would round up to exactly 360 if taken at face value.
  EXPECT_EQ(repeat(-1e-6f, 360), 0);
  EXPECT_FLOAT_EQ(repeat(-0.25f, 1), 0.75f);
}

TEST(MoveTowards, StepsByAtMostMaxDeltaAndStopsOnTarget) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {
      {0, 10, 3, 3}, {10, 0, 3, 7}, {0, 10, 20, 10}, {9.5f, 10, 1, 10}, {5, 5, 1, 5}, {-2, -8, 2, -4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
}

TEST(Interpolation, LerpClampsAndInverseLerpHandlesEmptyRange) {
  EXPECT_EQ(lerp(2, 4, 1.5f), 4);
  EXPECT_EQ(lerp(2, 4, -1), 2);
  EXPECT_EQ(lerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_EQ(inverseLerp(2, 4, 3), 0.5f);
  // A reversed range works the same way: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(inverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_EQ(inverseLerp(2, 4, 9), 1);
  // An empty range would divide 0 by 0; the defined answer is 0.
  EXPECT_EQ(inverseLerp(3, 3, 3), 0);
}

TEST(Approximately, ToleranceGrowsWithMagnitude) {
  EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
  EXPECT_TRUE(approximately(0, 1e-6f));
  EXPECT_FALSE(approximately(0, 1e-4f));
  EXPECT_TRUE(approximately(100000.0f, 100000.5f));
  EXPECT_FALSE(approximately(100000.0f, 100002.0f));
}

TEST(Sign, ZeroCountsAsPositive) {
  EXPECT_EQ(sign(0.0f), 1);
  EXPECT_EQ(sign(-0.0f), 1);
  EXPECT_EQ(sign(-1e-30f), -1);
}

}  // namespace
}  // namespace gw
