// The advertising manager against a provider that records every call, and its life across
// scene loads with the offline provider.
#include "game/ads/ads_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/mobile_services.h"
#include "engine/ads/offline_ad_provider.h"
#include "engine/ads/rewarded_video_sdk.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/content/ads_content.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An SDK and facade that only write down what they were asked.
class RecordingAds final : public Component, public RewardedVideoSdk, public MobileServices {
 public:
  // Writes into the outer component's list, so calls on the video and on the facade keep one
  // common order.
  class Video final : public RewardBasedVideoAd {
   public:
    explicit Video(std::vector<std::string>& calls) : calls_(calls) {}
    void loadAd(const AdRequest&, std::string_view unit) override { calls_.push_back("loadAd " + std::string(unit)); }
    bool isLoaded() const override { return loaded; }
    void show() override { calls_.push_back("show"); }
    bool loaded = true;

   private:
    std::vector<std::string>& calls_;
  };

  void initialize(std::string_view appId) override { calls.push_back("initialize " + std::string(appId)); }
  RewardBasedVideoAd& rewardBasedVideo() override { return video; }
  void grantDataPrivacyConsent() override { calls.push_back("grant consent"); }
  void revokeDataPrivacyConsent() override { calls.push_back("revoke consent"); }
  void loadInterstitial() override { calls.push_back("loadInterstitial"); }
  bool isInterstitialReady() const override { return interstitialReady; }
  void showInterstitial() override { calls.push_back("showInterstitial"); }
  void loadRewardedAd() override { calls.push_back("loadRewardedAd"); }

  // Declared before video, which holds a reference to it: members are destroyed in reverse order,
  // so the list outlives the video.
  std::vector<std::string> calls;
  Video video{calls};
  bool interstitialReady = false;

 protected:
  // Notifications wait until this runs, so a test that raises one must step a frame before
  // checking what it caused.
  void update() override { video.deliverNotifications(); }
};

// The recorder goes on the holder before the manager, so it is already there when the manager
// looks for a provider on its first frame.
struct AdsManagerWithRecorder : ::testing::Test {
  TestWorld t;
  GameObject& holder = t.spawn("AdsManager");
  RecordingAds& ads = *holder.addComponent<RecordingAds>();
  AdsManager& manager = *holder.addComponent<AdsManager>();
  // Built the same way as the entry Video::loadAd writes, so the two compare equal.
  const std::string loadVideo = "loadAd " + std::string(BuildSettings::rewardedVideoUnitId());

  // Runs the manager's first frame, so every test starts with the start-up calls already recorded.
  AdsManagerWithRecorder() { t.step(); }
};

// The order is exact: consent is settled and the interstitial requested before the SDK is
// initialised, and the video is loaded only after that. One listener on each event shows that the
// manager subscribed once.
TEST_F(AdsManagerWithRecorder, OnItsFirstFrameItPublishesItselfAsksForConsentAndLoadsBothKinds) {
  EXPECT_EQ(AdsManager::inctanse(), &manager);
  EXPECT_THAT(ads.calls, ElementsAre("grant consent", "revoke consent", "loadInterstitial",
                                     "initialize " + std::string(BuildSettings::adAppId()), loadVideo));
  EXPECT_EQ(ads.video.onAdRewarded().listenerCount(), 1u);
  EXPECT_EQ(ads.video.onAdClosed().listenerCount(), 1u);
  EXPECT_EQ(&holder.scene(), &t.world().persistentScene()) << "it survives scene loads";
}

TEST_F(AdsManagerWithRecorder, EveryCloseAsksForTheNextVideoRewardedOrNot) {
  // Drops the start-up calls, so only what the closes cause is compared.
  ads.calls.clear();
  // All three closes are raised within one frame and each must be answered on its own, giving
  // three loads and not one.
  for (int i = 0; i < 3; ++i) ads.video.notifyClosed();
  ads.video.notifyRewarded({"coins", 5});  // no block asked: nothing is counted, nothing loads
  t.step();
  EXPECT_THAT(ads.calls, ElementsAre(loadVideo, loadVideo, loadVideo));
}

// The first request finds nothing ready, so it loads and shows nothing; the second shows and
// doesn't load. Both log the same line, whichever way they go.
TEST_F(AdsManagerWithRecorder, AnInterstitialIsShownWhenReadyAndOtherwiseOnlyLoaded) {
  ads.calls.clear();
  LogCapture log;
  manager.InsterialShow();
  ads.interstitialReady = true;
  manager.InsterialShow();
  EXPECT_THAT(ads.calls, ElementsAre("loadInterstitial", "showInterstitial"));
  EXPECT_THAT(log.entries(), ElementsAre(LogEntry{LogLevel::Info, "INST"}, LogEntry{LogLevel::Info, "INST"}));
}

// A missing provider must be reported and not fatal: the manager still publishes itself, and
// asking for an interstitial does no harm.
TEST(AdsManagerAlone, WithoutAProviderItSaysSoAndOffersNothing) {
  TestWorld t;
  LogCapture log;
  AdsManager& manager = *t.spawn("AdsManager").addComponent<AdsManager>();
  t.step();
  manager.InsterialShow();
  EXPECT_TRUE(log.contains("no ads are offered"));
  EXPECT_EQ(AdsManager::inctanse(), &manager);
}

// The manager as every game scene makes it, in a build list of one scene.
struct AdsAcrossSceneLoads : ::testing::Test {
  TestWorld t;
  // The scene is loaded at once and then given one frame, so its manager has started and moved to
  // the persistent scene before a test begins.
  AdsAcrossSceneLoads() {
    t.world().setBuildList({{"Sandbox", [](Scene&) { createAdsManager(); }}});
    t.world().loadSceneNow(0);
    t.step();
  }

  // Searches both scenes, because the first manager lives in the persistent one while a duplicate
  // made by a later load would begin in the active one.
  std::vector<AdsManager*> managers() {
    std::vector<AdsManager*> found;
    for (Scene* scene : {&t.world().activeScene(), &t.world().persistentScene()})
      for (GameObject* root : scene->rootObjects())
        for (AdsManager* m : root->getComponentsInChildren<AdsManager>(true)) found.push_back(m);
    return found;
  }
};

// Each load runs the scene's builder again and so creates another manager. The newcomer must go
// away without replacing the published one or subscribing to its video, so after two more loads
// the counts are still 1 and not 3.
TEST_F(AdsAcrossSceneLoads, LoadingTheSceneAgainLeavesOneManagerWithOneSubscriptionToEach) {
  AdsManager* first = AdsManager::inctanse().get();
  ASSERT_NE(first, nullptr);
  for (int load = 0; load < 2; ++load) {
    t.world().loadScene(0);
    // Leaves frames for the requested load to happen, for the new manager to start and for the
    // surplus one to be removed.
    t.step(3);
  }
  EXPECT_THAT(managers(), ElementsAre(first));
  EXPECT_EQ(AdsManager::inctanse(), first);
  OfflineAdProvider& provider = *first->gameObject().getComponent<OfflineAdProvider>();
  EXPECT_FALSE(provider.hasDataPrivacyConsent()) << "consent is granted, then revoked";
  RewardBasedVideoAd& video = provider.rewardBasedVideo();
  EXPECT_EQ(video.onAdRewarded().listenerCount(), 1u);
  EXPECT_EQ(video.onAdClosed().listenerCount(), 1u);
}

}  // namespace
}  // namespace gw::test
