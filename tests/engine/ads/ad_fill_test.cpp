/*
 * Checks which ad requests a policy fills: all, none, or alternate ones beginning with the first.
 * A policy remembers its place in the pattern between requests, so each case builds a fresh one.
 */
#include "engine/ads/ad_fill.h"

#include <gtest/gtest.h>

#include <vector>

namespace gw {
namespace {

std::vector<bool> firstAnswers(AdFillPolicy& policy, int count) {
  std::vector<bool> answers;
  for (int i = 0; i < count; ++i) answers.push_back(policy.nextRequestFills());
  return answers;
}

TEST(AdFill, EachFillAnswersItsRequestsByItsPattern) {
  const struct {
    AdFill fill;
    std::vector<bool> answers;
  } cases[] = {
      {AdFill::Always, {true, true, true, true, true}},
      {AdFill::Never, {false, false, false, false, false}},
      {AdFill::EveryOtherRequest, {true, false, true, false, true}},
  };
  for (const auto& c : cases) {
    AdFillPolicy policy(c.fill);
    EXPECT_EQ(firstAnswers(policy, 5), c.answers) << static_cast<int>(c.fill);
  }
}

TEST(AdFill, ANewFillStartsItsPatternAgain) {
  AdFillPolicy policy(AdFill::EveryOtherRequest);
  // This request uses up the first, filled turn. Without a restart the next answer would be false,
  // so the true below proves that setting even the same fill begins the pattern again.
  policy.nextRequestFills();
  policy.setFill(AdFill::EveryOtherRequest);
  EXPECT_TRUE(policy.nextRequestFills());
}

TEST(AdFill, NamesReadBackAndUnknownNamesAreRefused) {
  EXPECT_EQ(adFillFromName("always"), AdFill::Always);
  EXPECT_EQ(adFillFromName("never"), AdFill::Never);
  EXPECT_EQ(adFillFromName("every-other"), AdFill::EveryOtherRequest);
  // Matching is by exact case.
  EXPECT_EQ(adFillFromName("Always"), std::nullopt);
  EXPECT_EQ(adFillFromName(""), std::nullopt);
}

}  // namespace
}  // namespace gw
