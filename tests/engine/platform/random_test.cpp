/*
 * Checks random numbers at two levels: raw Pcg32 output against fixed words, and the static Random
 * functions for repeatability and bounds. Random keeps one shared state that Random::seed resets.
 * The tests that loop over many draws seed it first, so a failure repeats with the same numbers.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace gw {
namespace {

TEST(Pcg32Test, MatchesThePublishedReferenceOutput) {
  // First outputs of the reference implementation seeded with state 42, sequence 54.
  Pcg32 generator(42u, 54u);
  const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  std::vector<std::uint32_t> actual;
  for (std::size_t i = 0; i < expected.size(); ++i) actual.push_back(generator.next());
  EXPECT_EQ(actual, expected);
}

// Interleaves three kinds of draw, so state that the seed failed to reset would show up as a
// difference between two runs.
std::vector<float> drawMixed(std::uint32_t seed) {
  Random::seed(seed);
  std::vector<float> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(static_cast<float>(Random::range(1, 2000)));
    draws.push_back(Random::range(-3.0f, 3.0f));
    draws.push_back(Random::value());
  }
  return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  EXPECT_EQ(drawMixed(7), drawMixed(7));
  EXPECT_NE(drawMixed(7), drawMixed(8));
}

TEST(RandomTest, IntegerRangeCoversEveryValueAndNeverTheUpperBound) {
  Random::seed(1);
  std::set<int> seen;
  for (int i = 0; i < 10000; ++i) {
    const int drawn = Random::range(-3, 7);
    ASSERT_GE(drawn, -3);
    ASSERT_LT(drawn, 7);
    seen.insert(drawn);
  }
  // The half-open range holds 7 - (-3) = 10 values. Each is expected about 1000 times in 10000
  // draws, so a missing one is hardly bad luck.
  EXPECT_EQ(seen.size(), 10u);
}

TEST(RandomTest, IntegerRangeWithEmptyOrReversedBoundsReturnsTheMinimum) {
  struct Case {
    int min, max;
  };
  // INT_MAX..INT_MIN is the extreme reversed pair: max - min does not fit an int, so the bounds
  // must be compared before they are subtracted.
  for (const Case& c : {Case{5, 5}, Case{7, 3}, Case{INT_MAX, INT_MIN}, Case{0, -1}}) {
    EXPECT_EQ(Random::range(c.min, c.max), c.min) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, IntegerRangeSpanningAllIntsStaysInBounds) {
  Random::seed(3);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The span is 2^32 - 1, which fits 32 unsigned bits but overflows a signed int.
    const int drawn = Random::range(INT_MIN, INT_MAX);
    ASSERT_LT(drawn, INT_MAX);
    sawNegative |= drawn < 0;
    sawPositive |= drawn > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FloatRangesIncludeTheirBoundsInEitherOrder) {
  Random::seed(5);
  for (int i = 0; i < 10000; ++i) {
    const float value = Random::value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    const float ranged = Random::range(0.1f, 0.3f);
    ASSERT_GE(ranged, 0.1f);
    ASSERT_LE(ranged, 0.3f);
    const float reversed = Random::range(5.0f, -5.0f);
    ASSERT_GE(reversed, -5.0f);
    ASSERT_LE(reversed, 5.0f);
  }
  EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace gw
