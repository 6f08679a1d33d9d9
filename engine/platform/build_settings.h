// Values fixed when the game is built (CMake cache entries GW_AD_APP_ID,
// GW_AD_REWARDED_UNIT_ID, GW_HELP_LINK); there is no configuration file. Static for the run.
#pragma once

#include <string_view>

namespace gw {

struct BuildSettings {
  static std::string_view adAppId();
  static std::string_view rewardedVideoUnitId();
  static std::string_view helpLink();
};

}  // namespace gw
