// The graphics setting in the real executable, drawn by SDL's offscreen driver on Mesa's software
// renderer: the game starts at Low by itself and says so, the player's choice of High in the
// settings shows at once and is what the next run starts with.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/serialization/json_document.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

// The menu is the first scene; Quit ends the run with exit code 0 once the script got there.
RunResult playMenu(const std::string& name, const std::string& script, const std::filesystem::path& data) {
  const std::filesystem::path file = writeScript(name, script + "+10 click ui Quit\n+20 click ui NoSuchWidget\n");
  return runGridwright(name,
                       {"--frames", "600", "--seed", "5", "--input-script", file.string(), "--data-dir", data.string()},
                       "env SDL_VIDEODRIVER=offscreen");
}

TEST(GraphicsE2e, ASoftwareRendererStartsAtLowAndThePlayersChoiceOfHighSurvivesARestart) {
  const std::filesystem::path data = workFolder("graphics_kept") / "data";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);

  const RunResult first =
      playMenu("graphics_first", "5 click ui Settings\n+5 click ui GraphicsHigh\n+5 click ui SettingsBack\n", data);
  ASSERT_EQ(first.exitCode, 0) << lastLine(first);
  EXPECT_TRUE(first.stderrContains("Graphics: Low, chosen for the software renderer llvmpipe")) << lastLine(first);
  EXPECT_TRUE(first.stderrContains("Graphics: High, as chosen in Settings"));
  const JsonDocument prefs = JsonDocument::parse(contentsOf(data / "prefs.json"), nullptr, false);
  ASSERT_FALSE(prefs.is_discarded());
  EXPECT_EQ(prefs["graphics"], "High");

  const RunResult second = playMenu("graphics_second", "", data);
  ASSERT_EQ(second.exitCode, 0) << lastLine(second);
  EXPECT_TRUE(second.stderrContains("Graphics: High, as chosen in Settings")) << lastLine(second);
  EXPECT_FALSE(second.stderrContains("Graphics: Low"));
  std::filesystem::remove_all(data.parent_path());
}

}  // namespace
}  // namespace gw::e2e
