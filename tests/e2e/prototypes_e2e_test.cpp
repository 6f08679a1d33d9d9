// The craft prototype scenes in the real executable: each runs headless for 600 frames under a
// scripted player, and each draws a frame with its legend and menu button under SDL's offscreen
// driver.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game_run.h"
#include "engine/render/image.h"
#include "game/prototypes/prototype_scenes.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

struct PrototypeRun {
  int offset;  // among the prototype scenes, in build order
  const char* name;
  const char* script;
  std::vector<const char*> expectedLines;
  friend void PrintTo(const PrototypeRun& r, std::ostream* os) { *os << r.name; }
};

// The prototypes come last in the build list.
int buildIndexOf(const PrototypeRun& run) {
  return static_cast<int>(app::buildList().size() - prototypeScenes().size()) + run.offset;
}

const PrototypeRun kRuns[] = {
    {0, kProtoGridScene, "10 tap key Space\n200 tap key Space\n", {"Proverka", "Конец проверки"}},
    {1,
     kProtoVehicleScene,
     "10 tap key F\n60 tap key G\n120 press key W\n300 release key W\n400 tap key G\n450 tap key G\n",
     {"oki"}},
    // A block on the ground ahead, a motor on its top, then the launch and the template builder.
    {2,
     kProtoCraftScene,
     "5 mouse 640 300\n10 press mouse Left\n11 release mouse Left\n20 tap key Space\n30 tap key Space\n"
     "40 press mouse Left\n41 release mouse Left\n60 tap key F\n100 tap key Tab\n110 tap key Space\n"
     "120 press mouse Left\n121 release mouse Left\n200 press key S\n230 release key S\n",
     {"oki"}},
    // Two blocks stacked ahead, the top one removed with a right click: the split check runs.
    {3,
     kProtoGridCraftScene,
     "5 mouse 640 300\n10 press mouse Left\n11 release mouse Left\n40 press mouse Left\n41 release mouse Left\n"
     "80 press mouse Right\n81 release mouse Right\n120 tap key Alpha2\n130 press mouse Left\n131 release mouse Left\n"
     "200 press key S\n220 release key S\n",
     {"Конец проверки"}},
};

class PrototypeE2e : public ::testing::TestWithParam<PrototypeRun> {};

TEST_P(PrototypeE2e, RunsSixHundredScriptedFramesHeadless) {
  const PrototypeRun& p = GetParam();
  const std::string name = std::string("proto_run_") + p.name;
  const RunResult run =
      runGridwright(name, {"--headless", "--frames", "600", "--seed", "1", "--scene", std::to_string(buildIndexOf(p)),
                           "--input-script", writeScript(std::string("proto_") + p.name, p.script).string(),
                           "--data-dir", workFile(name, "data").string()});
  ASSERT_EQ(run.exitCode, 0) << (run.stderrLines.empty() ? "" : run.stderrLines.back());
  for (const char* line : p.expectedLines) EXPECT_TRUE(run.stderrContains(line)) << line;
  EXPECT_FALSE(run.stderrContains("[error]"));
  EXPECT_FALSE(run.stderrContains("is not mounted"));
}

// The menu button's blue, unlit, at its place in the top-right corner of a 1280 x 720 frame.
TEST_P(PrototypeE2e, DrawsItsSceneWithTheLegendAndTheMenuButtonOffscreen) {
  const PrototypeRun& p = GetParam();
  const std::string name = std::string("proto_shot_") + p.name;
  const std::filesystem::path shot = workFile(name, std::string(p.name) + ".png");
  const RunResult run = runGridwright(name,
                                      {"--frames", "300", "--seed", "1", "--scene", std::to_string(buildIndexOf(p)),
                                       "--input-script", writeScript(std::string("proto_") + p.name, p.script).string(),
                                       "--screenshot", shot.string(), "--data-dir", workFile(name, "data").string()},
                                      "env SDL_VIDEODRIVER=offscreen");
  ASSERT_EQ(run.exitCode, 0) << (run.stderrLines.empty() ? "" : run.stderrLines.back());
  const std::optional<PixelImage> image = readImageFile(shot);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);
  const Rgba8 menu = image->pixelAtScreenPoint(1280 - 40, 720 - 30);
  EXPECT_GT(menu.b, 180);
  EXPECT_LT(menu.r, 100);
  const Rgba8 legend = image->pixelAtScreenPoint(300, 720 - 20);
  EXPECT_LT(legend.r + legend.g + legend.b, 3 * 90) << "the legend's dark panel";
  const Rgba8 ground = image->pixelAtScreenPoint(1100, 300);
  EXPECT_GT(ground.g, ground.b) << "the ground, green, beside the scene";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PrototypeE2e, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::e2e
