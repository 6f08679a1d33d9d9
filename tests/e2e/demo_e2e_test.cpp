// The shipped demo through the real executable, and the numbered pictures it is shown with.
#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

const char* kOffscreen = "env SDL_VIDEODRIVER=offscreen";

TEST(DemoE2eTest, ScreenshotEveryWritesANumberedPictureEveryNFramesAndTheLastAsNamed) {
  const std::string name = "pictures_every";
  const std::filesystem::path shot = workFile(name, "shot.png");
  const RunResult run = runGridwright(name,
                                      {"--scene", "Demo", "--frames", "7", "--screenshot", shot.string(),
                                       "--screenshot-every", "3", "--size", "64x48", "--data-dir",
                                       workFile(name, "data")},
                                      kOffscreen);
  ASSERT_EQ(run.exitCode, 0) << (run.stderrLines.empty() ? "" : run.stderrLines.back());
  for (const char* file : {"shot-000003.png", "shot-000006.png", "shot.png"}) {
    const std::optional<PixelImage> image = readImageFile(shot.parent_path() / file);
    ASSERT_TRUE(image.has_value()) << file;
    EXPECT_EQ(image->width, 64) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(shot.parent_path() / "shot-000007.png"));
}

}  // namespace
}  // namespace gw::e2e
