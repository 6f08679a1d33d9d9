/*
 * Reads the ad fill for this run from the environment and builds the object that carries the
 * offline provider and the manager. offlineAdSettings is the default argument of createAdsManager,
 * so the environment is read again at each call that passes no settings. The settings go to the
 * provider alone; the manager joins the same object without them.
 */
#include "game/content/ads_content.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "game/ads/ads_manager.h"
#include "game/localization/string_extension.h"

namespace {

gw::AdCardCaptions localizedCaptions() {
  return {.rewardedTitle = StringExtension::Translate("ad_rewarded_title"),
          .interstitialTitle = StringExtension::Translate("ad_interstitial_title"),
          .close = StringExtension::Translate("ad_close"),
          .rewardEarned = StringExtension::Translate("ad_reward_earned"),
          .rewardIn = StringExtension::Translate("ad_reward_in"),
          .endsIn = StringExtension::Translate("ad_ends_in")};
}

}  // namespace

gw::OfflineAdSettings offlineAdSettings() {
  gw::OfflineAdSettings settings;
  // The function itself is stored, not its result, so no caption is translated at this point.
  settings.captions = localizedCaptions;
  const char* fillName = std::getenv("GRIDWRIGHT_AD_FILL");
  if (!fillName) return settings;
  const std::optional<gw::AdFill> fill = gw::adFillFromName(fillName);
  if (!fill) {
    gw::logWarning(std::string("GRIDWRIGHT_AD_FILL: unknown fill \"") + fillName +
                   "\" (always, never or every-other); every request fills");
    return settings;
  }
  settings.rewardedFill = *fill;
  settings.interstitialFill = *fill;
  return settings;
}

AdsManager& createAdsManager(const gw::OfflineAdSettings& settings) {
  gw::GameObject& holder = *gw::GameObject::create("AdsManager");
  // The provider first: the manager finds it on its first frame.
  holder.addComponent<gw::OfflineAdProvider>(settings);
  return *holder.addComponent<AdsManager>();
}
