// The executable's start-up: headless runs, the missing display, and bad command lines.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

// Starts the real executable through runGridwright and judges it from outside, by exit code,
// stderr lines and files left behind. The expected codes split the outcomes: 0 for a run that
// plays its frames, 1 for a start that fails on the catalogue or on drawing, 2 for arguments that
// are refused. This launcher prefix strips the display variables, so the headless tests also show
// that no display is needed, and a windowed run under it has none to open. Run names choose the
// work folders, so they must stay distinct.
const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

// Scene 0, the main menu, by default; the demo by index or by name.
TEST(CommandLineE2eTest, HeadlessRunsOfEachSceneEndCleanlyAfterTheirFrames) {
  for (const std::vector<std::string>& scene :
       {std::vector<std::string>{}, std::vector<std::string>{"--scene", "2"}, {"--scene", "Demo"}}) {
    // The last argument is the scene's value, which gives the names headless, headless_2 and
    // headless_Demo, and so three separate data folders.
    const std::string name = "headless" + (scene.empty() ? "" : "_" + scene.back());
    std::vector<std::string> arguments{"--headless",          "--frames", "120", "--seed", "7", "--data-dir",
                                       workFile(name, "data")};
    arguments.insert(arguments.end(), scene.begin(), scene.end());
    const RunResult run = runGridwright(name, arguments, kNoDisplay);
    EXPECT_EQ(run.exitCode, 0) << name;
    EXPECT_TRUE(run.stderrContains("Running headless"));
    EXPECT_TRUE(run.stderrContains("Random seed 7"));
    EXPECT_TRUE(std::filesystem::exists(run.dataDirectory / "gridwright.log"));
  }
}

// The catalogue is read through the assets folder, which GRIDWRIGHT_ASSETS_DIR moves.
TEST(CommandLineE2eTest, AMissingOrDamagedCatalogueStopsTheStart) {
  const std::filesystem::path assets = workFile("bad_catalogue_assets", "assets");
  // The second half of this test leaves a catalogue.json here. Without the removal, a repeated run
  // would find that file and the missing case would no longer be missing.
  std::filesystem::remove_all(assets);
  std::filesystem::create_directories(assets);
  // env accepts NAME=VALUE words after its -u options, so the assets folder can simply be appended
  // to the shared prefix.
  const std::string launcher = std::string(kNoDisplay) + " GRIDWRIGHT_ASSETS_DIR=" + quoted(assets.string());
  const RunResult missing = runGridwright(
      "no_catalogue", {"--headless", "--frames", "5", "--data-dir", workFile("no_catalogue", "data")}, launcher);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.stderrContains("The catalogue (assets/catalogue.json) is missing"));

  // The text breaks off inside the blocks array, so the file exists but cannot parse. That must
  // give a different message from the missing file above.
  std::ofstream(assets / "catalogue.json") << "{\"bearingId\": 12, \"blocks\": [{\"name\": \"Cube\", ";
  const RunResult damaged = runGridwright(
      "bad_catalogue", {"--headless", "--frames", "5", "--data-dir", workFile("bad_catalogue", "data")}, launcher);
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_TRUE(damaged.stderrContains("The catalogue is refused"));
  // A headless run that starts does log its seed, as the first test checks, so the absence of that
  // line shows the refusal came earlier.
  EXPECT_FALSE(damaged.stderrContains("Random seed")) << "the run must not start";
}

TEST(CommandLineE2eTest, ADamagedPreferencesFileIsReportedAtStart) {
  const std::string name = "bad_prefs";
  const std::filesystem::path data = workFile("bad_prefs_data", "data");  // a run clears its own folder
  std::filesystem::create_directories(data);
  // The JSON ends where a value should follow. Unlike a damaged catalogue, this is only reported:
  // the run still plays its frames and exits with 0.
  std::ofstream(data / "prefs.json") << "{\"saves\": ";
  const RunResult run = runGridwright(name, {"--headless", "--frames", "5", "--data-dir", data.string()}, kNoDisplay);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.stderrContains("prefs.json is damaged"));
}

// A run without --headless. The name serves as run name, work folder and test name, so it must
// keep to letters, digits and underscores, which GoogleTest requires of parameter names. The
// launcher creates the obstacle and `said` is a fragment of the expected line.
struct UndrawableRun {
  const char* name;
  const char* launcher;
  const char* said;
  friend void PrintTo(const UndrawableRun& c, std::ostream* os) { *os << c.name; }
};

class UndrawableRunE2eTest : public ::testing::TestWithParam<UndrawableRun> {};

TEST_P(UndrawableRunE2eTest, WindowedRunThatCannotDrawSaysWhyInOneLineAndFails) {
  const UndrawableRun& run = GetParam();
  const RunResult result =
      runGridwright(run.name, {"--frames", "5", "--data-dir", workFile(run.name, "data")}, run.launcher);
  EXPECT_EQ(result.exitCode, 1);
  // The assertion has to stop the test here, because the message below calls front(), which needs
  // at least one line.
  ASSERT_EQ(result.stderrLines.size(), 1u);
  EXPECT_TRUE(result.stderrContains(run.said)) << result.stderrLines.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, UndrawableRunE2eTest,
                         ::testing::Values(UndrawableRun{"no_display", kNoDisplay, "No display"},
                                           // Mesa then refuses the 3.3 core context the renderer asks for.
                                           UndrawableRun{"no_gl33",
                                                         "env SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.0",
                                                         "No OpenGL 3.3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Arguments that must be refused, with a fragment of the refusal. The data folder is left out
// because the test appends it.
struct BadCommandLine {
  const char* name;
  std::vector<std::string> arguments;
  const char* said;
  friend void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }
};

class BadCommandLineE2eTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineE2eTest, IsRefusedInOneLineWithTheUsageExitCode) {
  const BadCommandLine& bad = GetParam();
  std::vector<std::string> arguments = bad.arguments;
  // Appending at the end matters for missing_value: the program receives --seed --data-dir PATH,
  // and must complain that --seed has no value instead of taking the next flag as one.
  arguments.insert(arguments.end(), {"--data-dir", workFile(bad.name, "data")});
  const RunResult run = runGridwright(bad.name, arguments, kNoDisplay);
  EXPECT_EQ(run.exitCode, 2);
  ASSERT_EQ(run.stderrLines.size(), 1u) << run.stderrLines.front();
  EXPECT_TRUE(run.stderrContains(bad.said)) << run.stderrLines.front();
}

// Where a fragment has quotes, as in 'ten' or '0', the refusal must repeat the offending word
// itself. Scene 9 lies outside the indexes 0 to 2 listed in the unknown-name case, which fixes the
// whole list and so changes whenever a scene is added or renamed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineE2eTest,
    ::testing::Values(
        BadCommandLine{"zero_frames", {"--headless", "--frames", "0"}, "--frames"},
        BadCommandLine{"word_frames", {"--headless", "--frames", "ten"}, "'ten'"},
        BadCommandLine{"unknown_flag", {"--headless", "--fullscreen"}, "'--fullscreen'"},
        BadCommandLine{"missing_value", {"--headless", "--seed"}, "--seed needs a value"},
        BadCommandLine{"scene_out_of_range", {"--headless", "--scene", "9"}, "--scene 9"},
        BadCommandLine{"scene_unknown_name",
                       {"--headless", "--scene", "Forest"},
                       "--scene 'Forest' is not in the build list; the scenes are: 0 Menu, 1 Sandbox, 2 Demo"},
        BadCommandLine{"headless_screenshot", {"--headless", "--screenshot", "x.png"}, "--screenshot"},
        BadCommandLine{"pictures_unnamed", {"--screenshot-every", "60"}, "needs --screenshot FILE"},
        BadCommandLine{"pictures_never", {"--screenshot", "x.png", "--screenshot-every", "0"}, "'0'"},
        BadCommandLine{"demo_in_a_scene", {"--demo", "--scene", "Menu"}, "leave out --scene"},
        BadCommandLine{"demo_with_a_script", {"--demo", "--input-script", "x.txt"}, "leave out --input-script"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::e2e
