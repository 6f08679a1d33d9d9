// Values fixed when the game is built (CMake cache entries GW_AD_APP_ID,
// GW_AD_REWARDED_UNIT_ID, GW_HELP_LINK); there is no configuration file. Static for the run.
#pragma once

#include <string_view>

namespace gw {

struct BuildSettings {
  static std::string_view adAppId();
  static std::string_view rewardedVideoUnitId();
  static std::string_view helpLink();
  // Whether the build gives a help link that leads somewhere (see isRealLink).
  static bool hasHelpLink();
  // Not empty and not on a name kept for examples (example.org, *.invalid, localhost, ...),
  // which is what a build left at its placeholder carries.
  static bool isRealLink(std::string_view link);
};

}  // namespace gw
