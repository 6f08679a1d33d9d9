// The real executable replaying an input script headless: a tap on the demo panel's button,
// and a script with a bad line, which stops the run before it starts.
#include <gtest/gtest.h>

#include <fstream>

#include "app/demo_scene.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

namespace demo = app::demo;

std::filesystem::path writeScript(const std::string& name, const std::string& text) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("gw_e2e_script_" + std::to_string(::getpid()) + "_" + name + ".txt");
  std::ofstream(file) << text;
  return file;
}

// The button's centre on the 1280 x 720 headless screen: the reference canvas (1920 x 1080)
// scaled by 720 / 1080, the panel hanging from the top-left corner, the button near its bottom.
Vec2 buttonCentre() {
  constexpr float scale = 720.0f / 1080.0f;
  const RectLayout& panel = demo::kPanelLayout;
  const RectLayout& button = demo::kButtonLayout;
  const float panelBottom = 1080 + panel.anchoredPosition.y - panel.sizeDelta.y;
  return {(panel.anchoredPosition.x + panel.sizeDelta.x / 2) * scale,
          (panelBottom + button.anchoredPosition.y + button.sizeDelta.y / 2) * scale};
}

TEST(InputScriptE2e, ATapOnTheDemoButtonPressesIt) {
  const Vec2 at = buttonCentre();
  const auto script = writeScript("tap", "# tap the demo button, then wait\n5 click " + std::to_string(at.x) + " " +
                                             std::to_string(at.y) + "\n+10 mouse 10 10\n");
  const RunResult run = runGridwright("script_tap", {"--headless", "--frames", "30", "--input-script", script.string(),
                                                     "--data-dir", workFile("script_tap", "data").string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.stderrContains(demo::kButtonPressedLine));

  const auto miss = writeScript("miss", "5 click 1200 40\n");
  const RunResult missed = runGridwright("script_miss", {"--headless", "--frames", "30", "--input-script", miss.string(),
                                                         "--data-dir", workFile("script_miss", "data").string()});
  EXPECT_EQ(missed.exitCode, 0);
  EXPECT_FALSE(missed.stderrContains(demo::kButtonPressedLine));
}

TEST(InputScriptE2e, ABadLineStopsTheRunWithItsLineNumber) {
  const auto script = writeScript("bad", "# fine so far\n3 press Use\n4 press key NoSuchKey\n");
  const RunResult run = runGridwright("script_bad", {"--headless", "--frames", "30", "--input-script", script.string(),
                                                     "--data-dir", workFile("script_bad", "data").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.stderrContains("line 3")) << (run.stderrLines.empty() ? "" : run.stderrLines.front());
  EXPECT_FALSE(run.stderrContains("Random seed")) << "the run must not start";
}

}  // namespace
}  // namespace gw::e2e
