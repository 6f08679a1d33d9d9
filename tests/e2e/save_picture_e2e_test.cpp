// A save made in a drawn sandbox keeps a thumbnail of the view beside it, without the HUD: build
// two cubes, open the saves window, pick them up and save them by name through the window's widgets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/image.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

// A walk, two cubes in one group (the second on the first), then the window.
constexpr const char* kBuildAndSave = R"(1 click ui ControlsOverlayOk
1 axis MoveV 1
30 axis MoveV 0
31 axis CamX -1
70 axis CamX 0
71 tap key Alpha1
80 tap mouse Left
90 axis CamX 1
93 axis CamX 0
100 tap mouse Left
110 tap Saves
120 click ui PickUpButton
130 click ui SaveNameField
135 type tower
140 click ui SaveButton
)";

TEST(SavePictureE2e, ASaveInADrawnSandboxHasAThumbnailOfTheView) {
  const std::string name = "save_picture";
  const std::filesystem::path script = workFile(name + "_script", "script.txt");
  std::filesystem::create_directories(script.parent_path());
  std::ofstream(script) << kBuildAndSave;
  const RunResult run = runGridwright(name,
                                      {"--scene", "Sandbox", "--frames", "160", "--seed", "3", "--input-script",
                                       script.string(), "--data-dir", workFile(name, "data").string()},
                                      "env SDL_VIDEODRIVER=offscreen");
  ASSERT_EQ(run.exitCode, 0) << (run.stderrLines.empty() ? "" : run.stderrLines.back());
  ASSERT_TRUE(run.stderrContains("Save OK"));
  const std::optional<PixelImage> picture = readImageFile(run.dataDirectory / "Saves" / "tower.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 256);
  EXPECT_EQ(picture->height, 144);
  // Where the HUD's pause button sits (top left of the screen), the picture shows the same
  // scene as just below it: the HUD is no part of it.
  const auto meanGreen = [&](int x0, int y0) {
    double sum = 0;
    for (int y = y0; y < y0 + 12; ++y)
      for (int x = x0; x < x0 + 12; ++x) sum += picture->pixel(x, y).g;
    return sum / 144;
  };
  EXPECT_NEAR(meanGreen(4, 4), meanGreen(4, 22), 20) << "a HUD button shows in the picture";
  bool varies = false;
  for (int y = 0; y < picture->height && !varies; ++y)
    for (int x = 0; x < picture->width && !varies; ++x) varies = !(picture->pixel(x, y) == picture->pixel(0, 0));
  EXPECT_TRUE(varies) << "the picture is one flat colour";
}

}  // namespace
}  // namespace gw::e2e
