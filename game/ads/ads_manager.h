#pragma once
// The advertising manager: interstitials offered from a button, and the rewarded videos that
// unlock reward blocks. One survives scene loads; a second one, made when its scene loads again,
// removes itself on its first frame. It works through the advertising SDK and the services
// facade found on its own object (game/content/ads_content.h puts the offline provider there);
// without them nothing is offered. Their notifications reach it on the main thread.
//
//   state               name_blocks         entered by         left by
//   idle                empty               start, a reward    BlockVideo
//   block video pending the block's record  BlockVideo         a reward (counted), a later BlockVideo
#include <functional>
#include <string>

#include "engine/ads/mobile_services.h"
#include "engine/ads/rewarded_video_sdk.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/scene_instance.h"

class AdsManager : public gw::Component {
 public:
  static gw::Ref<AdsManager> inctanse() { return SceneInstance<AdsManager>::find(); }

  // Shows the loaded rewarded video for the reward block whose record is named indexItem; a
  // completed video raises its counter, then calls `rewarded` (the window that asked rebuilds).
  virtual void BlockVideo(const std::string& indexItem, std::function<void()> rewarded);
  // Shows an interstitial if one is ready, else starts loading one.
  virtual void InsterialShow();

  void HandleRewardBasedVideoRewarded(gw::RewardBasedVideoAd& sender, const gw::AdReward& args);
  void HandleRewardBasedVideoClosed(gw::RewardBasedVideoAd& sender);

  // The record name of the block whose video is pending; empty when none is.
  const std::string& pendingBlock() const { return name_blocks; }

 protected:
  void awake() override;
  void start() override;

 private:
  void askForConsent();
  void subscribeToRewardedVideo();
  void RequestRewardBasedVideo();
  void countReward();
  gw::RewardedVideoSdk* sdk() const;
  gw::MobileServices* services() const;
  gw::RewardBasedVideoAd* video() const;

  // Owned by the SDK component on this object, which goes with it.
  gw::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  std::string name_blocks;
  std::function<void()> rewarded_;
};
