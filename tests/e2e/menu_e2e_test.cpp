// The main menu in the real executable: every scene and back by its buttons, Quit, settings kept
// across a restart, and starts that meet trouble (a damaged preferences file, a read-only data
// directory, no audio device) yet run, say so and lose nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/serialization/json_document.h"
#include "game/prototypes/prototype_scenes.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

// The menu is the run's first scene. Quit ends the run before the script's last line, which
// would stop it with exit code 1: the widget it names is not on the menu... nor anywhere.
// Headless unless `windowed` (drawn by SDL's offscreen driver, with a try for a sound device).
RunResult playMenu(const std::string& name, const std::string& script, const std::filesystem::path& data,
                   const std::string& launcher = "", bool windowed = false) {
  std::vector<std::string> arguments{
      "--frames",   "3000",           "--seed",
      "5",          "--input-script", writeScript(name, script + "+20 click ui NoSuchWidget\n").string(),
      "--data-dir", data.string()};
  if (!windowed) arguments.insert(arguments.begin(), "--headless");
  return runGridwright(name, arguments, windowed ? "env SDL_VIDEODRIVER=offscreen " + launcher : launcher);
}

// Each click finds its widget only once the scene it belongs to has loaded, so the script
// proves every step: the sandbox (its help, then its pause menu's way back), then each
// prototype and its Menu button.
TEST(MenuE2e, TheMainMenuReachesEverySceneAndBackAndQuitEndsTheRunWithExitZero) {
  std::string script =
      "5 click ui Play\n+10 click ui ControlsOverlayOk\n+10 click ui PauseButton\n+10 click ui MainMenu\n";
  for (const SceneDefinition& prototype : prototypeScenes())
    script += "+10 click ui " + prototype.name + "\n+30 click ui Menu\n";
  script += "+10 click ui Quit\n";
  const RunResult run = playMenu("menu_tour", script, workFile("menu_tour", "data"));
  EXPECT_EQ(run.exitCode, 0) << lastLine(run);
  EXPECT_FALSE(run.stderrContains("[error]")) << lastLine(run);
}

TEST(MenuE2e, SettingsChosenInTheMenuSurviveARestart) {
  const std::filesystem::path data = keptFolder("menu_settings") / "data";
  const RunResult first = playMenu("menu_settings_first",
                                   "5 click ui Settings\n+5 click ui LanguageFrench\n+5 click ui LookSensitivityMore\n"
                                   "+5 click ui InvertLook\n+5 click ui SoundVolumeLess\n+5 click ui UiScaleMore\n"
                                   "+5 click ui SettingsBack\n+5 click ui Quit\n",
                                   data);
  ASSERT_EQ(first.exitCode, 0) << lastLine(first);
  EXPECT_TRUE(
      first.stderrContains("Settings: look sensitivity 100%, normal look, sound volume 100%, interface scale 100%"));

  const RunResult second = playMenu("menu_settings_second", "5 click ui Quit\n", data);
  ASSERT_EQ(second.exitCode, 0) << lastLine(second);
  EXPECT_TRUE(
      second.stderrContains("Settings: look sensitivity 125%, inverted look, sound volume 90%, interface scale 110%"));
  const JsonDocument prefs = JsonDocument::parse(contentsOf(data / "prefs.json"), nullptr, false);
  ASSERT_FALSE(prefs.is_discarded());
  EXPECT_EQ(prefs["localization"], "French") << "the second run started in the language chosen in the first";
}

struct TroubledStart {
  const char* name;
  const char* prefs;     // prefs.json before the run
  bool readOnly;         // the data directory cannot be written
  bool windowed;         // a drawn run, which looks for a sound device
  const char* launcher;  // before the executable
  const char* said;      // the line that tells what happened
  friend void PrintTo(const TroubledStart& s, std::ostream* os) { *os << s.name; }
};

class TroubledStartE2e : public ::testing::TestWithParam<TroubledStart> {};

// What a file held stays somewhere: a damaged one beside as prefs.json.bad, one that cannot be
// rewritten as it was. The run goes on either way and its settings change for the run.
TEST_P(TroubledStartE2e, StartsSaysWhatItDidInOneLineAndLosesNothing) {
  const TroubledStart& s = GetParam();
  const std::filesystem::path data = keptFolder(std::string("menu_trouble_") + s.name) / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "prefs.json") << s.prefs;
  std::string launcher = s.launcher;
  if (s.readOnly) {
    std::filesystem::permissions(data,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // Root writes anywhere: the run goes as nobody, for whom the folder is read-only.
    if (::geteuid() == 0) launcher = "setpriv --reuid=65534 --regid=65534 --clear-groups " + launcher;
  }
  const RunResult run =
      playMenu(std::string("menu_trouble_run_") + s.name,
               "5 click ui Settings\n+5 click ui SoundVolumeLess\n+5 click ui SettingsBack\n+5 click ui Quit\n", data,
               launcher, s.windowed);
  std::filesystem::permissions(data, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  EXPECT_EQ(run.exitCode, 0) << lastLine(run);
  EXPECT_TRUE(run.stderrContains(s.said)) << lastLine(run);
  if (std::filesystem::exists(data / "prefs.json.bad")) {
    EXPECT_EQ(contentsOf(data / "prefs.json.bad"), s.prefs);
  } else {
    const JsonDocument prefs = JsonDocument::parse(contentsOf(data / "prefs.json"), nullptr, false);
    ASSERT_FALSE(prefs.is_discarded());
    EXPECT_EQ(prefs["soundVolume"], s.readOnly ? 40 : 30) << "read-only keeps the file; otherwise the change is saved";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TroubledStartE2e,
                         ::testing::Values(TroubledStart{"damaged_prefs", "{\"soundVolume\": 40, \"uiScale\": ", false,
                                                         false, "", "prefs.json is damaged"},
                                           TroubledStart{"read_only_data", "{\"soundVolume\": 40}", true, false, "",
                                                         "cannot save"},
                                           TroubledStart{"no_audio_device", "{\"soundVolume\": 40}", false, true,
                                                         "SDL_AUDIODRIVER=none-here", "No audio device"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::e2e
