// The mobile-services facade as the game sees it: data-privacy consent, interstitials, and the
// load of its own rewarded placement. Every call uses the facade's default placement.
#pragma once

namespace gw {

class MobileServices {
 public:
  virtual ~MobileServices() = default;

  virtual void grantDataPrivacyConsent() = 0;
  virtual void revokeDataPrivacyConsent() = 0;

  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() const = 0;
  // Without a ready interstitial nothing is shown.
  virtual void showInterstitial() = 0;

  virtual void loadRewardedAd() = 0;
};

}  // namespace gw
