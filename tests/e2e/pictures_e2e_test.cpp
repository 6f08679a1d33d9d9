// Pictures of the view from a drawn sandbox: F12 while walking and the pause menu's button while
// paused each write a PNG of the window's size into the data folder's Pictures/, beside each
// other, and neither shows the HUD; a disk that takes no more leaves no picture and
// the game plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "engine/render/image.h"
#include "tests/e2e/shell_run.h"

namespace gw::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;

// A picture while walking, then one from the pause menu, then back to the game.
constexpr const char* kTwoPictures = R"(1 click ui ControlsOverlayOk
20 tap key F12
30 tap key Escape
40 click ui TakePicture
50 tap key Escape
)";

std::set<fs::path> picturesIn(const fs::path& data) {
  std::set<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(data / "Pictures", error)) files.insert(entry.path());
  return files;
}

// The mean of one channel over a square `side` pixels wide at (x, y) from the top left.
double meanGreen(const PixelImage& image, int x0, int y0, int side = 16) {
  double sum = 0;
  for (int y = y0; y < y0 + side; ++y)
    for (int x = x0; x < x0 + side; ++x) sum += image.pixel(x, y).g;
  return sum / (side * side);
}

class PicturesE2e : public ::testing::Test {
 protected:
  // Drawn offscreen; `before` goes ahead of the command line in the shell.
  ShellResult play(const std::string& name, const std::string& flags, const std::string& before = "",
                   const std::string& script = kTwoPictures) {
    work_ = freshFolder(name);
    std::ofstream(work_ / "script.txt") << script;
    return runShell(before + "SDL_VIDEODRIVER=offscreen " + gridwright() +
                        " --scene Sandbox --frames 70 --seed 3 --size " + std::to_string(kWidth) + "x" +
                        std::to_string(kHeight) + " --input-script " + quoted((work_ / "script.txt").string()) +
                        " --data-dir " + quoted(data().string()) + " " + flags,
                    work_);
  }
  fs::path data() const { return work_ / "data"; }
  fs::path work_;
};

TEST_F(PicturesE2e, F12AndThePauseMenuEachWriteAPictureOfTheViewWithoutTheHud) {
  const ShellResult run = play("pictures", "--screenshot " + quoted((workFolder("pictures") / "last.png").string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::set<fs::path> pictures = picturesIn(data());
  ASSERT_EQ(pictures.size(), 2u) << run.err;
  const std::regex named(R"(gridwright-\d{4}-\d{2}-\d{2}-\d{6}(-\d+)?\.png)");
  for (const fs::path& file : pictures) {
    EXPECT_TRUE(std::regex_match(file.filename().string(), named)) << file;
    EXPECT_TRUE(run.errContains("Picture saved to " + file.string())) << run.err;
    const std::optional<PixelImage> picture = readImageFile(file);
    ASSERT_TRUE(picture) << file;
    EXPECT_EQ(picture->width, kWidth);
    EXPECT_EQ(picture->height, kHeight);
  }

  // The run ends walking again, on the scene of both pictures: the last frame is a picture with
  // the HUD drawn over it. Where the HUD's pause button and stick sit, the last frame shows them
  // and the pictures do not; where nothing covers the scene, they agree.
  const std::optional<PixelImage> withHud = readImageFile(workFolder("pictures") / "last.png");
  ASSERT_TRUE(withHud);
  for (const fs::path& file : pictures) {
    const std::optional<PixelImage> picture = readImageFile(file);
    ASSERT_TRUE(picture);
    EXPECT_GT(std::abs(meanGreen(*picture, 40, 40) - meanGreen(*withHud, 40, 40)), 10) << file << ": pause button";
    EXPECT_GT(std::abs(meanGreen(*picture, 160, 545) - meanGreen(*withHud, 160, 545)), 10) << file << ": stick";
    EXPECT_NEAR(meanGreen(*picture, 600, 250), meanGreen(*withHud, 600, 250), 2) << file << ": the sky";
    EXPECT_NEAR(meanGreen(*picture, 300, 400), meanGreen(*withHud, 300, 400), 2) << file << ": the ground";
  }
}

// Squares inside the preview of a cube held aimed 30 degrees down from the start, clear of the
// crosshair: on its front face and on its top.
constexpr std::pair<int, int> kPreviewSpots[] = {{670, 320}, {700, 265}};

// A cube in hand aimed at the ground ahead shows its preview there; a picture then shows the
// ground as it is with nothing in hand.
TEST_F(PicturesE2e, APictureLeavesTheHeldBlocksPreviewOut) {
  const auto pictureOf = [&](const std::string& name, const std::string& hand) -> std::optional<PixelImage> {
    const fs::path last = workFolder(name) / "last.png";
    const std::string script =
        "1 click ui ControlsOverlayOk\n" + hand + "10 axis CamX -30\n11 axis CamX 0\n30 tap key F12\n";
    const ShellResult run = play(name, "--screenshot " + quoted(last.string()), "", script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::set<fs::path> pictures = picturesIn(data());
    EXPECT_EQ(pictures.size(), 1u) << run.err;
    return pictures.empty() ? std::nullopt : readImageFile(*pictures.begin());
  };
  const std::optional<PixelImage> empty = pictureOf("pictures_empty_hand", "");
  const std::optional<PixelImage> held = pictureOf("pictures_cube_in_hand", "5 tap key Alpha1\n");
  const std::optional<PixelImage> shown = readImageFile(workFolder("pictures_cube_in_hand") / "last.png");
  ASSERT_TRUE(empty && held && shown);
  for (const auto [x, y] : kPreviewSpots) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_GT(std::abs(meanGreen(*shown, x, y) - meanGreen(*held, x, y)), 10) << "the view shows the preview there";
    EXPECT_NEAR(meanGreen(*held, x, y), meanGreen(*empty, x, y), 2) << "the picture shows it";
  }
}

// A limit on the size of every file the game writes stands for a full disk: the picture is not
// written, nothing half written is left, the log says why and the run goes on to its end.
TEST_F(PicturesE2e, AFullDiskLeavesNoPictureAndTheGamePlaysOn) {
  const ShellResult run = play("pictures_full_disk", "", "trap '' XFSZ; ulimit -f 64; ");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.errContains("No picture taken: ")) << run.err;
  EXPECT_TRUE(picturesIn(data()).empty()) << run.err;
}

}  // namespace
}  // namespace gw::e2e
