// The window's settings through the real executable: the frame cap and vertical sync chosen in
// the settings are there after a restart, and runs without a window on the desktop (headless,
// offscreen) keep them without a word about a window.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/serialization/json_document.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

// The main menu's settings; Quit ends the run.
RunResult playMenu(const std::string& name, const std::string& script, const std::filesystem::path& data,
                   bool offscreen) {
  std::vector<std::string> arguments{"--frames",       "600",
                                     "--seed",         "5",
                                     "--input-script", writeScript(name, script + "+5 click ui Quit\n").string(),
                                     "--data-dir",     data.string()};
  if (!offscreen) arguments.insert(arguments.begin(), "--headless");
  return runGridwright(name, arguments, offscreen ? "env SDL_VIDEODRIVER=offscreen" : "");
}

JsonDocument prefsIn(const std::filesystem::path& data) {
  return JsonDocument::parse(contentsOf(data / "prefs.json"), nullptr, false);
}

TEST(WindowSettingsE2e, FrameCapAndVsyncSurviveARestart) {
  for (const bool offscreen : {false, true}) {
    SCOPED_TRACE(offscreen ? "offscreen" : "headless");
    const std::string name = offscreen ? "window_settings_offscreen" : "window_settings_headless";
    const std::filesystem::path data = workFolder(name + "_kept") / "data";
    std::filesystem::remove_all(data.parent_path());
    const RunResult first = playMenu(name + "_first",
                                     "5 click ui Settings\n+5 click ui FrameCapMore\n+5 click ui FrameCapMore\n"
                                     "+5 click ui Vsync\n+5 click ui SettingsBack\n",
                                     data, offscreen);
    ASSERT_EQ(first.exitCode, 0) << lastLine(first);
    JsonDocument prefs = prefsIn(data);
    ASSERT_FALSE(prefs.is_discarded());
    EXPECT_EQ(prefs["frameCap"], 60) << "Off, 30, then 60";
    EXPECT_EQ(prefs["vsync"], 0);

    // One more step from where the last run left it, and vsync stays off.
    const RunResult second = playMenu(
        name + "_second", "5 click ui Settings\n+5 click ui FrameCapMore\n+5 click ui SettingsBack\n", data, offscreen);
    ASSERT_EQ(second.exitCode, 0) << lastLine(second);
    prefs = prefsIn(data);
    EXPECT_EQ(prefs["frameCap"], 120);
    EXPECT_EQ(prefs["vsync"], 0);
    for (const RunResult* run : {&first, &second}) {
      EXPECT_FALSE(run->stderrContains("Window:")) << "no window on the desktop, no window settings";
      EXPECT_FALSE(run->stderrContains("[warning]")) << lastLine(*run);
    }
    EXPECT_FALSE(prefs.contains("windowPlacement")) << "no place kept for a window no one sees";
  }
}

}  // namespace
}  // namespace gw::e2e
