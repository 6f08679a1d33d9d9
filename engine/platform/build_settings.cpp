/*
 * Each getter returns the value of a macro the build must define; without it, compilation fails.
 */
#include "engine/platform/build_settings.h"

namespace gw {

std::string_view BuildSettings::adAppId() { return GW_AD_APP_ID; }
std::string_view BuildSettings::rewardedVideoUnitId() { return GW_AD_REWARDED_UNIT_ID; }
std::string_view BuildSettings::helpLink() { return GW_HELP_LINK; }

}  // namespace gw
