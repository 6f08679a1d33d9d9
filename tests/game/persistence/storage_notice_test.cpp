// A data folder the game cannot write (a file in its place, a saves folder that is a file) is
// told to the player on screen, once, and in the save window's status line as it opens; a
// folder that takes files shows no notice at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "game/content/save_load_panel.h"
#include "game/persistence/save_messages.h"
#include "game/persistence/ui_storage_notice.h"
#include "tests/game/persistence/save_window_fixture.h"

namespace gw::test {
namespace {

TEST_F(SaveWindowTest, AFolderThatTakesFilesShowsNoNotice) {
  t.step();
  EXPECT_FALSE(panel.notice->gameObject().activeSelf());
  show();
  EXPECT_EQ(status(), "");
}

struct Unwritable {
  const char* what;
  std::function<std::filesystem::path(const std::filesystem::path& data)> dataFolder;  // made from a fresh folder
};

class UnwritableDataTest : public SaveWindowTest, public ::testing::WithParamInterface<Unwritable> {
 protected:
  // The store and its window as a sandbox starting on that folder builds them.
  void startOn(const std::filesystem::path& folder) {
    setDataDirectoryOverride(folder);
    store = t.spawn("SaveLoad").addComponent<SaveLoad>();
    panel = buildSaveLoadWindow(panelCanvas(t).transform());
    t.step();
  }
  std::string notice() { return panel.notice->gameObject().getComponentInChildren<Text>()->text(); }
};

TEST_P(UnwritableDataTest, TellsThePlayerOnceOnScreenAndInTheWindow) {
  LogCapture log;
  startOn(GetParam().dataFolder(data.path()));
  EXPECT_TRUE(log.contains("nothing will be kept"));
  ASSERT_TRUE(panel.notice->gameObject().activeInHierarchy()) << "the notice shows as the scene starts";
  EXPECT_EQ(notice(), save_messages::text(save_messages::kNothingKept));
  t.stepSeconds(uiStorageNotice::kShownFor / 2);
  EXPECT_TRUE(panel.notice->gameObject().activeInHierarchy());
  t.stepSeconds(uiStorageNotice::kShownFor / 2 + 0.1f);
  EXPECT_FALSE(panel.notice->gameObject().activeInHierarchy()) << "it goes by itself";

  show();
  EXPECT_EQ(status(), save_messages::text(save_messages::kNothingKept)) << "the window says it as it opens";
  click("CloseButton");
  t.stepSeconds(uiStorageNotice::kShownFor);
  EXPECT_FALSE(panel.notice->gameObject().activeInHierarchy()) << "once: it does not come back";

  // A save tried all the same fails, saying why, and the construction stays picked up.
  pickUpTwoCubes();
  typeName("car");
  click("SaveButton");
  EXPECT_NE(status().find("Could not write car"), std::string::npos) << status();
  EXPECT_TRUE(store->holdsConstruction());
}

TEST_P(UnwritableDataTest, ATapPutsTheNoticeAway) {
  startOn(GetParam().dataFolder(data.path()));
  ASSERT_TRUE(panel.notice->gameObject().activeInHierarchy());
  finger.click(panel.notice->gameObject());
  EXPECT_FALSE(panel.notice->gameObject().activeInHierarchy());
}

std::filesystem::path fileAt(const std::filesystem::path& path) {
  writeFile(path, "not a folder");
  return path;
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableDataTest,
                         ::testing::Values(Unwritable{"a_file_in_its_place",
                                                      [](const auto& data) { return fileAt(data / "gridwright"); }},
                                           Unwritable{"a_file_for_the_saves_folder",
                                                      [](const auto& data) {
                                                        fileAt(data / "Saves");
                                                        return data;
                                                      }}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace gw::test
