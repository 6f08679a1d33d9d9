/*
 * Runs offlineAdSettings() under four values of one environment variable and checks that rewarded
 * and interstitial ads take the same fill, with a warning only for the unrecognised value.
 */
#include "game/content/ads_content.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/log.h"
#include "tests/engine/platform/platform_test_support.h"

namespace gw::test {
namespace {

TEST(OfflineAdSettings, TheFillComesFromTheEnvironmentAndAnUnknownOneIsLoggedAndLeftOut) {
  const struct {
    std::optional<std::string> value;
    AdFill fill;
    bool warned;
  } cases[] = {
      {std::nullopt, AdFill::Always, false},
      {"never", AdFill::Never, false},
      {"every-other", AdFill::EveryOtherRequest, false},
      {"sometimes", AdFill::Always, true},
  };
  for (const auto& c : cases) {
    // The variable and the log capture belong to one pass of the loop, so a warning from one case
    // is not counted in the next.
    ScopedEnvironmentVariable fill("GRIDWRIGHT_AD_FILL", c.value);
    LogCapture log;
    const OfflineAdSettings settings = offlineAdSettings();
    EXPECT_EQ(settings.rewardedFill, c.fill) << c.value.value_or("unset");
    EXPECT_EQ(settings.interstitialFill, c.fill) << c.value.value_or("unset");
    EXPECT_EQ(log.count(LogLevel::Warning), c.warned ? 1u : 0u) << c.value.value_or("unset");
  }
}

}  // namespace
}  // namespace gw::test
