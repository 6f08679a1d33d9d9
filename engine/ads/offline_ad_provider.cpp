/*
 * Serves both kinds of ad from fill patterns and shows them as cards. A load consults its pattern
 * only when no ad is held, and a show spends the held ad only if openCard() succeeds, so an ad
 * refused because another card is up stays ready. Rewarded results go through a queue: the card's
 * events post notifications, which reach subscribers when update() delivers them.
 */
#include "engine/ads/offline_ad_provider.h"

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace gw {

OfflineAdProvider::OfflineAdProvider(OfflineAdSettings settings)
    : settings_(settings), rewardedFill_(settings.rewardedFill), interstitialFill_(settings.interstitialFill) {}

void OfflineAdProvider::initialize(std::string_view appId) {
  if (appId.empty()) logWarning("Ads: no advertising application id is set; serving offline ads only");
}

void OfflineAdProvider::loadInterstitial() {
  if (!interstitialReady_) interstitialReady_ = interstitialFill_.nextRequestFills();
  if (!interstitialReady_) logInfo("Ads: no interstitial available");
}

void OfflineAdProvider::showInterstitial() {
  if (!interstitialReady_) {
    logInfo("Ads: no interstitial is ready to show");
    return;
  }
  if (openCard(AdVideoKind::Interstitial)) interstitialReady_ = false;
}

// The facade's own rewarded placement is never shown; offline it has nothing to fetch.
void OfflineAdProvider::loadRewardedAd() { logInfo("Ads: offline rewarded placement ready"); }

void OfflineAdProvider::update() { video_.deliverNotifications(); }

void OfflineAdProvider::onDestroy() {
  // The card sits on a canvas of its own, so it would outlive the provider's object if it were not
  // destroyed here.
  if (AdVideoCard* card = card_.get()) destroy(&card->gameObject());
}

AdVideoCard* OfflineAdProvider::openCard(AdVideoKind kind) {
  // The handle is weak and reads as empty once the card is destroyed, so nothing has to reset it.
  if (card_) {
    logInfo("Ads: an ad is already on screen");
    return nullptr;
  }
  const float seconds = kind == AdVideoKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  AdVideoCard& card = AdVideoCard::open(kind, seconds, settings_.captions ? settings_.captions() : AdCardCaptions{});
  card_ = &card;
  return &card;
}

void OfflineAdProvider::Video::loadAd(const AdRequest& /*request*/, std::string_view adUnitId) {
  if (adUnitId.empty() && !missingUnitIdLogged_) {
    logWarning("Ads: no rewarded-video unit id is set; serving offline videos");
    missingUnitIdLogged_ = true;
  }
  if (!loaded_) loaded_ = provider_.rewardedFill_.nextRequestFills();
  if (!loaded_) logInfo("Ads: no rewarded video available");
}

void OfflineAdProvider::Video::show() {
  if (!loaded_) {
    logInfo("Ads: no rewarded video is loaded to show");
    return;
  }
  AdVideoCard* card = provider_.openCard(AdVideoKind::Rewarded);
  if (!card) return;
  loaded_ = false;
  // Opening a card raises no event, even at zero seconds, so listeners added now miss nothing.
  card->onFinished().addListener(&provider_, [this] { notifyRewarded({"Reward", 1}); });
  card->onClosed().addListener(&provider_, [this] { notifyClosed(); });
}

}  // namespace gw
