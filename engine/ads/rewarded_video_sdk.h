// The rewarded-video SDK as the game sees it: initialised once with the application id, it hands
// out its single rewarded-video object, which loads an ad for a unit id, shows it, and tells its
// subscribers when the viewer earned the reward and when the video was closed.
//
// An implementation may raise those notifications on any thread (notifyRewarded, notifyClosed);
// subscribers hear them only on the main thread, from deliverNotifications(), which the
// implementation calls once per frame. The object must outlive every thread that notifies it.
#pragma once

#include <string>
#include <string_view>

#include "engine/ads/main_thread_queue.h"
#include "engine/ui/ui_event.h"

namespace gw {

// A request with no targeting and no extras; the offline provider needs nothing more.
struct AdRequest {};

struct AdReward {
  std::string type;
  double amount = 0;
};

class RewardBasedVideoAd {
 public:
  using RewardedEvent = UiEvent<RewardBasedVideoAd&, const AdReward&>;
  using ClosedEvent = UiEvent<RewardBasedVideoAd&>;

  virtual ~RewardBasedVideoAd() = default;

  virtual void loadAd(const AdRequest& request, std::string_view adUnitId) = 0;
  virtual bool isLoaded() const = 0;
  // Without a loaded ad nothing is shown and nothing is notified.
  virtual void show() = 0;

  RewardedEvent& onAdRewarded() { return rewarded_; }
  ClosedEvent& onAdClosed() { return closed_; }

  // Any thread.
  void notifyRewarded(AdReward reward);
  void notifyClosed();
  // Main thread: raises what was notified since the last call, in order.
  void deliverNotifications() { notifications_.drain(); }

 private:
  MainThreadQueue notifications_;
  RewardedEvent rewarded_;
  ClosedEvent closed_;
};

class RewardedVideoSdk {
 public:
  virtual ~RewardedVideoSdk() = default;
  virtual void initialize(std::string_view appId) = 0;
  virtual RewardBasedVideoAd& rewardBasedVideo() = 0;
};

}  // namespace gw
