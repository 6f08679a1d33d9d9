// OfflineAdProvider: the rewarded-video SDK and the services facade served on the device itself,
// with no network: each ad is an AdVideoCard. Whether a request finds an ad follows each
// placement's AdFill, so "no ad available" can be met on purpose.
//
// It is a component: put it on the object of the code that uses it, which then finds it as
// either interface with getComponent. Its update delivers the rewarded video's notifications on
// the main thread, once per frame, so they arrive at most one frame after they were raised.
// Missing identifiers are logged once each; the provider serves all the same.
#pragma once

#include <string_view>

#include "engine/ads/ad_fill.h"
#include "engine/ads/ad_video_card.h"
#include "engine/ads/mobile_services.h"
#include "engine/ads/rewarded_video_sdk.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {

struct OfflineAdSettings {
  AdFill rewardedFill = AdFill::Always;
  AdFill interstitialFill = AdFill::Always;
  float rewardedSeconds = 5;
  float interstitialSeconds = 3;
  // Asked each time a card opens, so the card speaks the language in force then; none keeps
  // the English words.
  std::function<AdCardCaptions()> captions;
};

class OfflineAdProvider final : public Component, public RewardedVideoSdk, public MobileServices {
 public:
  explicit OfflineAdProvider(OfflineAdSettings settings = {});

  void initialize(std::string_view appId) override;
  RewardBasedVideoAd& rewardBasedVideo() override { return video_; }

  void grantDataPrivacyConsent() override { consent_ = true; }
  void revokeDataPrivacyConsent() override { consent_ = false; }
  void loadInterstitial() override;
  bool isInterstitialReady() const override { return interstitialReady_; }
  void showInterstitial() override;
  void loadRewardedAd() override;

  bool hasDataPrivacyConsent() const { return consent_; }
  // A new fill starts its pattern again; an ad already loaded stays loaded.
  void setRewardedFill(AdFill fill) { rewardedFill_.setFill(fill); }
  void setInterstitialFill(AdFill fill) { interstitialFill_.setFill(fill); }
  // The card on screen, or null.
  AdVideoCard* showing() const { return card_.get(); }

 protected:
  void update() override;
  void onDestroy() override;

 private:
  class Video final : public RewardBasedVideoAd {
   public:
    explicit Video(OfflineAdProvider& provider) : provider_(provider) {}
    void loadAd(const AdRequest& request, std::string_view adUnitId) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

   private:
    OfflineAdProvider& provider_;
    bool loaded_ = false;
    bool missingUnitIdLogged_ = false;
  };

  // Null, with a log line, while another card is up.
  AdVideoCard* openCard(AdVideoKind kind);

  OfflineAdSettings settings_;
  AdFillPolicy rewardedFill_;
  AdFillPolicy interstitialFill_;
  Video video_{*this};
  bool consent_ = false;
  bool interstitialReady_ = false;
  Ref<AdVideoCard> card_;
};

}  // namespace gw
