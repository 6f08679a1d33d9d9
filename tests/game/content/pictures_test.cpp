// Pictures of the view in the sandbox, taken as the player takes them: the virtual button
// "Picture" and the pause menu's button. Where none can be taken (a headless run draws nothing,
// a file stands where the Pictures folder goes) the reason is logged and the notice tells the
// player for a few real seconds, paused or not; nothing in the way is touched. A name is never
// one that is there already.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>

#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "game/content/pause_menu.h"
#include "game/content/picture_taker.h"
#include "tests/engine/platform/platform_test_support.h"
#include "tests/game/support/sandbox_ui.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFailedText = "The picture could not be saved";

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override { s.tap("ControlsOverlayOk"); }
  std::string notice() {
    GameObject* shown = s.widget("PictureNotice");
    return shown && shown->activeInHierarchy() ? shown->getComponent<Text>()->text() : "";
  }
  void waitOutTheNotice() {
    for (float waited = 0; waited <= PictureTaker::kNoticeSeconds; waited += 0.02f) s.step();
  }

  SandboxUi s;
};

struct Refusal {
  const char* name;
  std::function<void()> prepare;
  const char* logged;
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class PictureRefused : public Pictures, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PictureRefused, IsLoggedAndToldForAMoment) {
  GetParam().prepare();
  LogCapture log;
  s.press(PictureTaker::kPictureButton);
  EXPECT_TRUE(log.contains("No picture taken: "));
  EXPECT_TRUE(log.contains(GetParam().logged));
  EXPECT_EQ(notice(), kFailedText);
  waitOutTheNotice();
  EXPECT_EQ(notice(), "") << "the notice goes by itself";
}

const Refusal kRefusals[] = {
    {"HeadlessRun", [] {}, "nothing is drawn"},
    {"PicturesIsAFile", [] { writeFile(PictureTaker::picturesFolder(), "kept"); }, "/Pictures is not a folder"},
};
INSTANTIATE_TEST_SUITE_P(Refusals, PictureRefused, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pictures, AFileInTheFoldersPlaceStaysAsItWas) {
  writeFile(PictureTaker::picturesFolder(), "kept");
  s.press(PictureTaker::kPictureButton);
  EXPECT_TRUE(fs::is_regular_file(PictureTaker::picturesFolder()));
  EXPECT_EQ(readFile(PictureTaker::picturesFolder()), "kept");
}

// The menu stops the game's clock; the notice counts real time and goes all the same.
TEST_F(Pictures, ThePauseMenusButtonTakesOneWhilePaused) {
  s.tap("PauseButton");
  ASSERT_TRUE(s.world().findFirstActive<PauseMenu>()->isPaused());
  LogCapture log;
  s.tap("TakePicture");
  EXPECT_TRUE(log.contains("No picture taken"));
  EXPECT_EQ(notice(), kFailedText);
  EXPECT_TRUE(fs::is_directory(PictureTaker::picturesFolder())) << "the folder is made when missing";
  waitOutTheNotice();
  EXPECT_EQ(notice(), "");
  EXPECT_TRUE(s.world().findFirstActive<PauseMenu>()->isPaused()) << "the menu stays open";
}

TEST(PictureFileNames, NeverNameWhatIsThere) {
  const TemporaryDirectory temporary;
  const fs::path& folder = temporary.path();
  std::tm when{};
  when.tm_year = 2026 - 1900, when.tm_mon = 11, when.tm_mday = 31, when.tm_hour = 22, when.tm_min = 15,
  when.tm_sec = 30;
  EXPECT_EQ(freePictureFile(folder, when), folder / "gridwright-2026-12-31-221530.png");
  writeFile(folder / "gridwright-2026-12-31-221530.png", "taken");
  EXPECT_EQ(freePictureFile(folder, when), folder / "gridwright-2026-12-31-221530-2.png");
  // Whatever stands there: a folder, a link that leads nowhere.
  fs::create_directory(folder / "gridwright-2026-12-31-221530-2.png");
  fs::create_symlink(folder / "nowhere", folder / "gridwright-2026-12-31-221530-3.png");
  EXPECT_EQ(freePictureFile(folder, when), folder / "gridwright-2026-12-31-221530-4.png");
}

}  // namespace
}  // namespace gw::test
