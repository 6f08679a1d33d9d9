/*
 * Plays rewarded videos and interstitials from the offline provider in a small UI scene and checks
 * what the player sees and what subscribers hear. A test loads an ad, shows it, steps time until
 * the countdown allows closing, then taps the close button like a player. Subscriber calls are
 * collected in one shared list, which stays empty until a frame is stepped, because notifications
 * are delivered inside the frame. That is why a step follows a tap before its result is checked.
 */
#include "engine/ads/offline_ad_provider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

namespace gw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kRewardedSeconds = 2;

// The provider is a component in the fixture's own scene, so stepping t moves its cards on and
// delivers its notifications. The captions are left empty here, so the card shows its built-in
// English words.
struct OfflineAdsFixture : UiFixture {
  OfflineAdProvider& provider = *t.spawn("Ads").addComponent<OfflineAdProvider>(
      OfflineAdSettings{.rewardedSeconds = kRewardedSeconds, .interstitialSeconds = 3, .captions = {}});
  // Initialised from provider, so it has to stay declared after it.
  RewardBasedVideoAd& video = provider.rewardBasedVideo();
  // What the rewarded video told its subscriber, and whether it was on this thread.
  std::vector<std::string> heard;
  // One callback on a wrong thread clears this for the rest of the test, since each later result
  // is joined to it with &&.
  bool allOnMainThread = true;

  // The thread that builds the fixture counts as the main thread. Both listeners write to the same
  // list, so the list also shows the order of reward and close.
  OfflineAdsFixture() {
    const std::thread::id main = std::this_thread::get_id();
    video.onAdRewarded().addListener([this, main](RewardBasedVideoAd&, const AdReward& reward) {
      heard.push_back("rewarded " + reward.type);
      allOnMainThread = allOnMainThread && std::this_thread::get_id() == main;
    });
    video.onAdClosed().addListener([this, main](RewardBasedVideoAd&) {
      heard.push_back("closed");
      allOnMainThread = allOnMainThread && std::this_thread::get_id() == main;
    });
  }

  // Sends a real click to the middle of the close button, so a disabled button ignores it as it
  // would a player's tap. A card must be showing, because the pointer is used without a check.
  void tapClose() {
    click(provider.showing()->closeButton().gameObject().getComponent<RectTransform>()->screenBounds().center());
  }
};

TEST_F(OfflineAdsFixture, ACardSpeaksTheWordsItIsGivenWhenItOpens) {
  std::string language = "en";
  OfflineAdSettings settings;
  settings.captions = [&language] {
    AdCardCaptions captions;
    // Captions that are not named here keep their default words. {0} is the place where the card
    // puts the seconds left.
    if (language == "ru") captions = {.rewardedTitle = "Видео", .rewardIn = "Награда через {0} с"};
    return captions;
  };
  auto& translated = *t.spawn("Translated ads").addComponent<OfflineAdProvider>(settings);
  language = "ru";  // asked at each opening, not when the provider was made
  translated.rewardBasedVideo().loadAd({}, "unit");
  translated.rewardBasedVideo().show();
  ASSERT_NE(translated.showing(), nullptr);
  EXPECT_EQ(translated.showing()->title(), "Видео");
  // The settings above do not set rewardedSeconds, so this 5 is the default length, not the
  // fixture's 2.
  EXPECT_EQ(translated.showing()->countdownText(), "Награда через 5 с");
}

TEST_F(OfflineAdsFixture, ARewardedVideoCountsDownAndClosesOnlyAtItsEnd) {
  video.loadAd({}, "unit");
  ASSERT_TRUE(video.isLoaded());
  video.show();
  EXPECT_FALSE(video.isLoaded()) << "showing uses the loaded video up";
  AdVideoCard* card = provider.showing();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->title(), "Rewarded video");
  EXPECT_EQ(card->countdownText(), "Reward in 2 s");

  // The countdown shows whole seconds rounded up: 1.5 s left still reads 2, and after 0.6 s more
  // the 0.9 s left reads 1. The last step brings the total to 2.1 s, just past the end.
  t.stepSeconds(0.5f);
  EXPECT_EQ(card->countdownText(), "Reward in 2 s");
  tapClose();  // too early: the button is disabled
  EXPECT_FALSE(card->close());
  t.stepSeconds(0.6f);
  EXPECT_EQ(card->countdownText(), "Reward in 1 s");
  EXPECT_EQ(provider.showing(), card);
  EXPECT_THAT(heard, IsEmpty());

  t.stepSeconds(1.0f);
  EXPECT_EQ(card->countdownText(), "Reward earned");
  EXPECT_TRUE(card->closeButton().interactable());
  // Ten more frames with the finished card still open: a reward told once per frame would fill the
  // list here.
  t.step(10);
  EXPECT_THAT(heard, ElementsAre("rewarded Reward")) << "the reward is told once, before the close";

  tapClose();
  t.step();
  EXPECT_EQ(provider.showing(), nullptr);
  EXPECT_THAT(heard, ElementsAre("rewarded Reward", "closed"));
  EXPECT_TRUE(allOnMainThread);
}

TEST_F(OfflineAdsFixture, TheCardTakesEveryTouchSoTheGameUnderItDoesNotReact) {
  // The button's panel contains both points clicked below, so a click that got past the card would
  // be counted. The click after the card has closed proves that the button does react when nothing
  // covers it.
  GameObject& gameButton = panel("GameButton", {0, 0, 1920, 1080});
  int gameClicks = 0;
  gameButton.addComponent<Button>()->onClick().addListener([&] { ++gameClicks; });
  provider.loadInterstitial();
  provider.showInterstitial();
  click({100, 100});
  click({960, 540});
  EXPECT_EQ(gameClicks, 0);
  tapClose();
  t.step();
  click({100, 100});
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(OfflineAdsFixture, AnInterstitialIsReadyOrNotByItsFillAndCanBeSkippedAtOnce) {
  const struct {
    AdFill fill;
    std::vector<bool> readyAfterEachLoad;
  } cases[] = {
      {AdFill::Always, {true, true, true}},
      {AdFill::Never, {false, false, false}},
      {AdFill::EveryOtherRequest, {true, false, true}},
  };
  for (const auto& c : cases) {
    provider.setInterstitialFill(c.fill);
    std::vector<bool> ready;
    for (std::size_t i = 0; i < c.readyAfterEachLoad.size(); ++i) {
      provider.loadInterstitial();
      ready.push_back(provider.isInterstitialReady());
      // Called even when nothing is ready; the next line then expects no card, so showing an
      // unfilled ad does nothing.
      provider.showInterstitial();
      EXPECT_EQ(provider.showing() != nullptr, ready.back());
      EXPECT_FALSE(provider.isInterstitialReady()) << "a shown interstitial is used up";
      if (provider.showing()) {
        EXPECT_EQ(provider.showing()->title(), "Advertisement");
        tapClose();  // at once: interstitials may be skipped
        t.step();
        EXPECT_EQ(provider.showing(), nullptr);
      }
    }
    EXPECT_EQ(ready, c.readyAfterEachLoad) << static_cast<int>(c.fill);
  }
  EXPECT_THAT(heard, IsEmpty()) << "interstitials tell the rewarded video's subscribers nothing";
}

TEST_F(OfflineAdsFixture, WithoutAFilledRequestNothingIsShownOrNotified) {
  provider.setRewardedFill(AdFill::Never);
  LogCapture log;
  video.loadAd({}, "unit");
  EXPECT_FALSE(video.isLoaded());
  video.show();
  // One second longer than a whole video, so a card or a reward that came late would still be
  // caught.
  t.stepSeconds(kRewardedSeconds + 1);
  EXPECT_EQ(provider.showing(), nullptr);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_TRUE(log.contains("no rewarded video"));
}

TEST_F(OfflineAdsFixture, EveryOtherRequestFillsTheRewardedVideo) {
  provider.setRewardedFill(AdFill::EveryOtherRequest);
  std::vector<bool> loaded;
  for (int i = 0; i < 4; ++i) {
    video.loadAd({}, "unit");
    loaded.push_back(video.isLoaded());
    video.show();
    // An unfilled request leaves no card, and tapClose needs one.
    if (!provider.showing()) continue;
    // The extra 0.1 s takes the countdown past its end, where the close button starts to work.
    t.stepSeconds(kRewardedSeconds + 0.1f);
    tapClose();
    t.step();
  }
  EXPECT_EQ(loaded, (std::vector<bool>{true, false, true, false}));
  EXPECT_THAT(heard, ElementsAre("rewarded Reward", "closed", "rewarded Reward", "closed"));
}

TEST_F(OfflineAdsFixture, ASecondShowWhileACardIsUpIsRefused) {
  provider.loadInterstitial();
  video.loadAd({}, "unit");
  provider.showInterstitial();
  // Kept so that the check after the refused show can tell the same card from a new one that
  // replaced it.
  AdVideoCard* first = provider.showing();
  video.show();
  EXPECT_EQ(provider.showing(), first);
  EXPECT_TRUE(video.isLoaded()) << "the refused video stays loaded for later";
}

TEST_F(OfflineAdsFixture, NotificationsFromAnotherThreadReachSubscribersOnTheMainThreadInOrder) {
  constexpr int kRounds = 50;
  std::thread sdkThread([this] {
    for (int i = 0; i < kRounds; ++i) {
      video.notifyRewarded({"r" + std::to_string(i), 1});
      video.notifyClosed();
    }
  });
  // The join ends the other thread before heard is read. The fixture's listeners write to that
  // list without a lock, which works only as long as they run on this thread.
  sdkThread.join();
  EXPECT_THAT(heard, IsEmpty()) << "nothing is delivered outside the frame";
  // One frame delivers the whole backlog of 100 notifications, not one per frame.
  t.step();
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(2 * kRounds));
  for (int i = 0; i < kRounds; ++i) {
    EXPECT_EQ(heard[2 * i], "rewarded r" + std::to_string(i));
    EXPECT_EQ(heard[2 * i + 1], "closed");
  }
  EXPECT_TRUE(allOnMainThread);
}

TEST_F(OfflineAdsFixture, MissingIdentifiersAreLoggedOnceAndOfflineAdsServeAllTheSame) {
  LogCapture log;
  provider.initialize("");
  video.loadAd({}, "");
  video.show();
  t.stepSeconds(kRewardedSeconds + 0.1f);
  tapClose();
  video.loadAd({}, "");
  t.step();
  EXPECT_TRUE(log.contains("no advertising application id"));
  // One initialize and two loads give two warnings together, so a call that repeats an earlier
  // complaint stays quiet instead of filling the log.
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
  EXPECT_THAT(heard, ElementsAre("rewarded Reward", "closed"));
}

}  // namespace
}  // namespace gw::test
