// Rewarded videos as a player meets them: a tap on a locked block in the real catalogue window,
// the offline provider's card on screen, its close button, and the window shown again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/offline_ad_provider.h"
#include "engine/platform/log.h"
#include "game/ads/ads_manager.h"
#include "game/content/ads_content.h"
#include "tests/game/support/tools_fixture.h"

namespace gw::test {
namespace {

constexpr float kVideoSeconds = 1;

struct RewardVideo : ToolsFixture {
  void beforeFirstFrame() override {
    ads = &createAdsManager({.rewardedSeconds = kVideoSeconds, .interstitialSeconds = kVideoSeconds, .captions = {}});
    provider = ads->gameObject().getComponent<OfflineAdProvider>();
  }

  void openCatalogue() {
    if (!windowOpen()) toggleCatalogue();
  }
  GameObject* lockOf(std::string_view name) { return child(blockEntry(name), 2); }
  std::string progressOf(std::string_view name) {
    return lockOf(name)->transform().getChild(2)->gameObject().getComponent<Text>()->text();
  }
  // Taps the locked entry's overlay, as a player asks for a video.
  void askForVideo(std::string_view name) {
    openCatalogue();
    tapWidget(*lockOf(name));
  }
  // Sits the video out, then taps its close button.
  void watchToTheEnd() {
    ASSERT_NE(provider->showing(), nullptr) << "no video on screen";
    t.stepSeconds(kVideoSeconds + 0.1f);
    tapWidget(provider->showing()->closeButton().gameObject());
    t.step();
  }
  // The count as a restart would read it back from the file.
  static int storedCount(const std::string& name) {
    Preferences::reload();
    return Preferences::getInt(name);
  }

  AdsManager* ads = nullptr;
  OfflineAdProvider* provider = nullptr;
};

TEST_F(RewardVideo, AWatchedVideoRaisesTheBlocksCounterByOneStoresItAndShowsTheNewProgress) {
  LogCapture log;
  askForVideo("RewardGold");
  EXPECT_EQ(ads->pendingBlock(), "RewardGold");
  watchToTheEnd();
  EXPECT_EQ(storedCount("RewardGold"), 1);
  EXPECT_EQ(progressOf("RewardGold"), "Video 1/3");
  EXPECT_EQ(ads->pendingBlock(), "");
  EXPECT_TRUE(log.contains("Complete"));
  EXPECT_TRUE(provider->rewardBasedVideo().isLoaded()) << "the close asked for the next video";
}

TEST_F(RewardVideo, TheBlockUnlocksAfterItsLastVideoAndCanThenBeChosen) {
  Preferences::setInt("RewardGold", 2);  // of 3
  tapSlot(2);
  askForVideo("RewardGold");
  tapWidget(blockEntry("RewardGold"));  // the card covers the window: this tap reaches nothing
  EXPECT_EQ(QMSelection::items()[2]->type, QMBItem::qmbTypes::Empty);
  watchToTheEnd();

  EXPECT_EQ(storedCount("RewardGold"), 3);
  EXPECT_EQ(lockOf("RewardGold"), nullptr);
  tapWidget(blockEntry("RewardGold"));
  EXPECT_EQ(QMSelection::items()[2]->type, QMBItem::qmbTypes::Block);
  EXPECT_EQ(QMSelection::items()[2]->index, blockIndex("RewardGold"));
}

TEST_F(RewardVideo, ARewardNoBlockAskedForCountsNothing) {
  LogCapture log;
  provider->rewardBasedVideo().notifyRewarded({"Reward", 1});
  t.step();
  EXPECT_FALSE(Preferences::hasKey("RewardGold"));
  EXPECT_FALSE(log.contains("Complete"));
}

TEST_F(RewardVideo, AVideoClosedBeforeItsRewardKeepsTheBlockPendingUntilALaterReward) {
  askForVideo("RewardGold");
  provider->rewardBasedVideo().notifyClosed();  // an SDK whose viewer left early
  t.step();
  EXPECT_FALSE(Preferences::hasKey("RewardGold"));
  EXPECT_EQ(ads->pendingBlock(), "RewardGold");
  EXPECT_TRUE(provider->rewardBasedVideo().isLoaded()) << "the close asked for the next video";

  provider->rewardBasedVideo().notifyRewarded({"Reward", 1});
  t.step();
  EXPECT_EQ(storedCount("RewardGold"), 1);
}

TEST_F(RewardVideo, WithNoVideoAvailableATapShowsNothingAndTheNextTapCanPlayOne) {
  provider->setRewardedFill(AdFill::EveryOtherRequest);  // from the next request on
  askForVideo("RewardGold");                             // the video loaded at the start
  watchToTheEnd();                                       // its close's request fills
  tapWidget(*lockOf("RewardGold"));
  watchToTheEnd();  // this close's request does not
  EXPECT_EQ(storedCount("RewardGold"), 2);

  tapWidget(*lockOf("RewardGold"));
  EXPECT_EQ(provider->showing(), nullptr) << "no ad available";
  EXPECT_EQ(ads->pendingBlock(), "RewardGold");
  tapWidget(*lockOf("RewardGold"));
  watchToTheEnd();
  EXPECT_EQ(storedCount("RewardGold"), 3);
  EXPECT_EQ(lockOf("RewardGold"), nullptr);
}

TEST_F(RewardVideo, ARewardStillCountsWhenTheWindowThatAskedIsGone) {
  askForVideo("RewardGold");
  destroy(catalogue.window);
  watchToTheEnd();
  EXPECT_EQ(storedCount("RewardGold"), 1);
}

TEST_F(RewardVideo, AnInterstitialNotReadyIsOnlyLoadedAndALaterAskShowsIt) {
  provider->showInterstitial();  // the one loaded at the start
  tapWidget(provider->showing()->closeButton().gameObject());
  t.step();
  provider->setInterstitialFill(AdFill::EveryOtherRequest);  // from the next request on

  std::vector<bool> shown;
  for (int ask = 0; ask < 5; ++ask) {
    AdsManager::inctanse()->InsterialShow();
    shown.push_back(provider->showing() != nullptr);
    if (!provider->showing()) continue;
    EXPECT_EQ(provider->showing()->title(), "Advertisement");
    tapWidget(provider->showing()->closeButton().gameObject());
    t.step();
  }
  // Not ready: a load that fills; shown; not ready: a load that does not fill; again, filling.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, true}));
}

}  // namespace
}  // namespace gw::test
