#include "game/ads/ads_manager.h"

#include <utility>

#include "engine/platform/build_settings.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

void AdsManager::awake() { gw::dontDestroyOnLoad(&gameObject()); }

void AdsManager::start() {
  // Whoever was published first keeps serving; a manager published from outside is already it.
  if (const gw::Ref<AdsManager> first = inctanse(); first && first != this) {
    gw::destroy(&gameObject());
    return;
  }
  SceneInstance<AdsManager>::publish(*this);
  if (!sdk() || !services()) {
    gw::logWarning("Ads: no advertising SDK and services on " + gameObject().name() + "; no ads are offered");
    return;
  }
  askForConsent();
  services()->loadInterstitial();
  sdk()->initialize(gw::BuildSettings::adAppId());
  subscribeToRewardedVideo();
  RequestRewardBasedVideo();
}

// The facade ends with consent revoked: ads are served without personal data.
void AdsManager::askForConsent() {
  services()->grantDataPrivacyConsent();
  services()->revokeDataPrivacyConsent();
}

void AdsManager::subscribeToRewardedVideo() {
  rewardBasedVideo = &sdk()->rewardBasedVideo();
  rewardBasedVideo->onAdRewarded().addListener(this, &AdsManager::HandleRewardBasedVideoRewarded);
  rewardBasedVideo->onAdClosed().addListener(this, &AdsManager::HandleRewardBasedVideoClosed);
}

void AdsManager::RequestRewardBasedVideo() {
  if (gw::RewardBasedVideoAd* ad = video()) ad->loadAd(gw::AdRequest{}, gw::BuildSettings::rewardedVideoUnitId());
}

void AdsManager::BlockVideo(const std::string& indexItem, std::function<void()> rewarded) {
  name_blocks = indexItem;
  rewarded_ = std::move(rewarded);
  gw::RewardBasedVideoAd* ad = video();
  if (!ad) return;
  const bool loaded = ad->isLoaded();
  ad->show();
  // Only a close asks for the next video, and a video that never showed is never closed:
  // without asking here, one unfilled request would end the rewards until a restart.
  if (!loaded) RequestRewardBasedVideo();
}

void AdsManager::InsterialShow() {
  gw::logInfo("INST");
  gw::MobileServices* facade = services();
  if (!facade) return;
  if (facade->isInterstitialReady()) {
    facade->showInterstitial();
  } else {
    facade->loadInterstitial();
  }
}

// The reward's type and amount are not used: every completed video counts as one.
void AdsManager::HandleRewardBasedVideoRewarded(gw::RewardBasedVideoAd& /*sender*/, const gw::AdReward& /*args*/) {
  if (name_blocks.empty()) return;  // a reward that no block asked for is not counted
  countReward();
  if (rewarded_) rewarded_();
  name_blocks.clear();
  rewarded_ = nullptr;
  if (gw::MobileServices* facade = services()) facade->loadRewardedAd();
  gw::logInfo("Complete");
}

// setInt writes the store through to its file at once.
void AdsManager::countReward() { gw::Preferences::setInt(name_blocks, gw::Preferences::getInt(name_blocks) + 1); }

void AdsManager::HandleRewardBasedVideoClosed(gw::RewardBasedVideoAd& /*sender*/) { RequestRewardBasedVideo(); }

gw::RewardedVideoSdk* AdsManager::sdk() const { return gameObject().getComponent<gw::RewardedVideoSdk>(); }

gw::MobileServices* AdsManager::services() const { return gameObject().getComponent<gw::MobileServices>(); }

gw::RewardBasedVideoAd* AdsManager::video() const { return sdk() ? rewardBasedVideo : nullptr; }
