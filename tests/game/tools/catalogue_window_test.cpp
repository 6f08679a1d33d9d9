/*
 * Drives the catalogue window through taps on the panels that ToolsFixture builds, then checks the
 * entries listed, the lock on reward blocks, the ways to open and close it, and its place on the
 * screen. A chosen entry goes to the selected quick bar slot, so the tests that choose select a
 * slot before they open the window. A rebuild replaces the entries, so helpers look them up by
 * name at each use instead of keeping references. Watched videos are counted in preferences under
 * the block's record name, which lets a test set the progress beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ads/ads_manager.h"
#include "tests/game/support/tools_fixture.h"

namespace gw::test {
namespace {

// Stands in for the advertising manager: records the videos asked for and, when told to,
// rewards one the way the real one does (one more watched video, then a rebuild).
class StandInAds : public AdsManager {
 public:
  void BlockVideo(const std::string& indexItem, std::function<void()> rewarded) override {
    asked.push_back(indexItem);
    // Without a reward the request is only recorded, so the count and the lock stay as they were.
    if (!rewardAtOnce) return;
    Preferences::setInt(indexItem, Preferences::getInt(indexItem) + 1);
    // Runs inside the call, after the count is stored, so the rebuild it sets off already reads
    // the new number.
    rewarded();
  }
  std::vector<std::string> asked;
  bool rewardAtOnce = false;
};

struct CatalogueWindow : ToolsFixture {
  // Looks first because the open button toggles and is covered by the window once that is open.
  void open() {
    if (!windowOpen()) toggleCatalogue();
  }
  StandInAds& installAds() {
    auto* ads = t.spawn("Ads").addComponent<StandInAds>();
    // Published under the base type, the one the game code looks up; it has to happen before the
    // tap that asks for a video.
    SceneInstance<AdsManager>::publish(*ads);
    return *ads;
  }
  // The overlay is the entry's third child, after icon and caption; null means the entry is
  // unlocked.
  GameObject* lockOf(std::string_view name) { return child(blockEntry(name), 2); }
  // Dereferences the lock, so the caller must know that the entry still has one.
  std::string progressOf(std::string_view name) {
    return lockOf(name)->transform().getChild(2)->gameObject().getComponent<Text>()->text();
  }
};

TEST_F(CatalogueWindow, ListsTheEmptyEntryThenEveryBlockAndEveryToolInCatalogueOrder) {
  open();
  const std::vector<GameObject*> blocks = blockEntries();
  const std::vector<GameObject*> tools = toolEntries();
  ASSERT_EQ(blocks.size(), manager->cObjects.size() + 1);
  ASSERT_EQ(tools.size(), manager->cTools.size());

  GameObject& empty = *blocks.front();
  EXPECT_EQ(empty.transform().childCount(), 2) << "the empty entry is built from the tool template";
  EXPECT_EQ(child(empty, 0)->getComponent<Image>()->sprite(), catalogue.catalogue->deselect);
  EXPECT_EQ(child(empty, 1)->getComponent<Text>()->text(), "Empty");
  // Two null sprites would also compare equal above, so the sign itself must exist.
  ASSERT_TRUE(catalogue.catalogue->deselect);
  for (std::size_t i = 0; i < manager->cObjects.size(); ++i) {
    const bsObjectData& record = manager->cObjects[i];
    GameObject& entry = *blocks[i + 1];
    EXPECT_EQ(child(entry, 0)->getComponent<Image>()->sprite(), record.Icon()) << record.name();
    EXPECT_EQ(child(entry, 1)->getComponent<Text>()->text(), record.ShortName());
    EXPECT_EQ(entry.name(), record.name() + "Entry") << "input scripts tap entries by name";
  }
  for (std::size_t i = 0; i < manager->cTools.size(); ++i) {
    const bsToolData& record = manager->cTools[i];
    EXPECT_EQ(child(*tools[i], 0)->getComponent<Image>()->sprite(), record.Icon());
    EXPECT_EQ(child(*tools[i], 1)->getComponent<Text>()->text(), record.ShortName()) << "every tool has its caption";
    if (record.Type() == EquipmentTypes::Empty)
      EXPECT_EQ(record.Icon(), catalogue.catalogue->deselect) << "the empty hand shows the one empty sign";
  }

  // Laid out as a grid: the empty entry at the top left, the next one to its right.
  const Rect first = empty.getComponent<RectTransform>()->screenBounds();
  const Rect second = blocks[1]->getComponent<RectTransform>()->screenBounds();
  EXPECT_NEAR(second.y, first.y, 0.01f);
  EXPECT_GT(second.x, first.x + first.width);
}

TEST_F(CatalogueWindow, ARewardBlockStaysLockedUntilEnoughVideosWereWatched) {
  Preferences::setInt("RewardGold", 2);  // of 3
  StandInAds& ads = installAds();
  tapSlot(2);
  open();
  ASSERT_NE(lockOf("RewardGold"), nullptr);
  EXPECT_EQ(progressOf("RewardGold"), "Video 2/3");
  EXPECT_EQ(child(blockEntry("RewardGold"), 1)->getComponent<Text>()->text(), "Gold");
  EXPECT_FALSE(blockEntry("RewardGold").getComponent<Button>()->interactable());
  EXPECT_EQ(lockOf("RewardGlass"), nullptr) << "a reward block asking for no video is open from the start";
  EXPECT_EQ(lockOf("BlockCube"), nullptr);

  tapWidget(blockEntry("RewardGold"));  // lands on the overlay: a video, not a choice
  EXPECT_EQ(ads.asked, std::vector<std::string>{"RewardGold"});
  EXPECT_EQ(QMSelection::items()[2]->type, QMBItem::qmbTypes::Empty);
  EXPECT_EQ(QMSelection::selectedSlot(), 2);

  ads.rewardAtOnce = true;
  // The stored 2 becomes 3 of 3, and the rebuilt entry comes back without its overlay.
  tapWidget(blockEntry("RewardGold"));
  EXPECT_EQ(Preferences::getInt("RewardGold"), 3);
  EXPECT_EQ(lockOf("RewardGold"), nullptr);
  tapWidget(blockEntry("RewardGold"));
  EXPECT_EQ(QMSelection::items()[2]->type, QMBItem::qmbTypes::Block);
  // The slot holds the position in the catalogue, one less than the position in the list, where
  // the empty entry comes first.
  EXPECT_EQ(QMSelection::items()[2]->index, blockIndex("RewardGold"));
}

TEST_F(CatalogueWindow, ALockTappedWithoutAnAdvertisingManagerDoesNothing) {
  tapSlot(1);
  open();
  tapWidget(blockEntry("RewardGold"));
  EXPECT_EQ(QMSelection::items()[1]->type, QMBItem::qmbTypes::Empty);
  EXPECT_NE(lockOf("RewardGold"), nullptr);
  EXPECT_TRUE(windowOpen());
}

TEST_F(CatalogueWindow, RebuildingTwiceInAFrameLeavesOneSetOfEntries) {
  open();
  catalogue.catalogue->Rebuild();
  catalogue.catalogue->Rebuild();
  // Replaced entries remain children until the frame ends, and childCount counts them, unlike
  // blockEntries.
  t.step();
  EXPECT_EQ(catalogue.blockcontainer->childCount(), static_cast<int>(manager->cObjects.size() + 1));
  EXPECT_EQ(catalogue.toolcontainer->childCount(), static_cast<int>(manager->cTools.size()));
}

// Open, it covers its own button: its key, "Back" and its cross close it.
TEST_F(CatalogueWindow, OpensFromItsButtonAndItsKeyAndClosesByItsKeyBackAndItsCross) {
  EXPECT_FALSE(windowOpen());
  EXPECT_EQ(catalogue.openButton->gameObject().name(), "CatalogueButton");
  toggleCatalogue();
  EXPECT_TRUE(windowOpen());
  tap("Catalogue");
  EXPECT_FALSE(windowOpen());
  tap("Catalogue");
  EXPECT_TRUE(windowOpen());
  tap("Back");
  EXPECT_FALSE(windowOpen());
  toggleCatalogue();
  tapWidget(catalogue.closeButton->gameObject());
  EXPECT_FALSE(windowOpen());
}

// The window and the bar fit on a wide phone and on a small laptop screen, with room between.
TEST_F(CatalogueWindow, FitsLandscapeScreensAboveTheBar) {
  for (const Vec2 screen : {Vec2{1280, 720}, Vec2{2400, 1080}}) {
    UiSystem::find()->setScreenSize(screen);
    open();
    // Lays the interface out at the new size before bounds are read; on the second pass the window
    // is already open and open() steps no frame.
    t.step();
    const Rect window = catalogue.window->getComponent<RectTransform>()->screenBounds();
    const Rect bar = quickBar.root->getComponent<RectTransform>()->screenBounds();
    const Rect button = catalogue.openButton->gameObject().getComponent<RectTransform>()->screenBounds();
    for (const Rect& r : {window, bar, button}) {
      EXPECT_GE(r.x, 0) << screen.x;
      EXPECT_GE(r.y, 0) << screen.x;
      EXPECT_LE(r.x + r.width, screen.x) << screen.x;
      EXPECT_LE(r.y + r.height, screen.y) << screen.x;
    }
    // Screen y grows upwards, so the window's lower edge must lie above the bar's upper edge.
    EXPECT_GT(window.y, bar.y + bar.height) << screen.x;
    EXPECT_GE(button.x, bar.x + bar.width) << screen.x;
    // The grid fills downwards from the top left, so the last entry is in the lowest row and
    // stands for the rest.
    const Rect last = blockEntries().back()->getComponent<RectTransform>()->screenBounds();
    EXPECT_GE(last.y, window.y) << "every entry lies inside the window";
  }
}

}  // namespace
}  // namespace gw::test
