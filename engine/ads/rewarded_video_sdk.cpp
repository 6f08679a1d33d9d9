/*
 * Turns each notification into a queued closure that owns its reward and runs when
 * deliverNotifications() drains the queue.
 */
#include "engine/ads/rewarded_video_sdk.h"

#include <utility>

namespace gw {

void RewardBasedVideoAd::notifyRewarded(AdReward reward) {
  notifications_.post([this, reward = std::move(reward)] { rewarded_.invoke(*this, reward); });
}

void RewardBasedVideoAd::notifyClosed() {
  notifications_.post([this] { closed_.invoke(*this); });
}

}  // namespace gw
