// The real executable replaying input scripts: taps on the demo panel's button, by point and by
// widget name, headless and drawn offscreen; mouse and controller lines in the sandbox alike in
// every mode; a bad line stops the run before it starts, and a line naming a widget that is not
// there stops it when it plays. And the --report it writes at exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/demo_scene.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

namespace demo = app::demo;

// A run of the demo scene for 30 frames playing `script`, plus `more` arguments.
RunResult playOnDemo(const std::string& name, const std::string& script, std::vector<std::string> more = {},
                     const std::string& launcher = "") {
  std::vector<std::string> arguments{"--scene",        "Demo",
                                     "--frames",       "30",
                                     "--input-script", writeScript(name, script).string(),
                                     "--data-dir",     workFile(name, "data").string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return runGridwright(name, arguments, launcher);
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
  const RunResult run = playOnDemo("script_tap",
                                   "# tap the demo button, then wait\n5 click " + std::to_string(at.x) + " " +
                                       std::to_string(at.y) + "\n+10 mouse 10 10\n",
                                   {"--headless"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.stderrContains(demo::kButtonPressedLine));

  const RunResult missed = playOnDemo("script_miss", "5 click 1200 40\n", {"--headless"});
  EXPECT_EQ(missed.exitCode, 0);
  EXPECT_FALSE(missed.stderrContains(demo::kButtonPressedLine));
}

// The widget's centre is found on the screen the run has: the headless one, or the window's.
TEST(InputScriptE2e, AScriptClicksTheDemoButtonByName) {
  const RunResult headless = playOnDemo("script_ui_headless", "5 click ui Button\n", {"--headless"});
  EXPECT_EQ(headless.exitCode, 0);
  EXPECT_TRUE(headless.stderrContains(demo::kButtonPressedLine));

  const RunResult drawn = playOnDemo("script_ui_offscreen", "5 press ui Button 2\n6 release ui Button 2\n", {},
                                     "env SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(drawn.exitCode, 0) << (drawn.stderrLines.empty() ? "" : drawn.stderrLines.back());
  EXPECT_TRUE(drawn.stderrContains(demo::kButtonPressedLine));
}

struct Mode {
  std::string name, launcher;
  std::vector<std::string> arguments;
};

// Headless, offscreen, and in a window when Xvfb is there. The window's X screen is larger than
// the window, so its pointer does not start at the window's middle by chance.
std::vector<Mode> drawnAndHeadless() {
  std::vector<Mode> modes{{"headless", "", {"--headless"}},
                          {"offscreen", "env SDL_VIDEODRIVER=offscreen", {"--fixed-dt"}}};
  if (hasXvfb()) modes.push_back({"window", xvfbLauncher("1920x1080x24"), {"--fixed-dt"}});
  return modes;
}

struct SandboxRun {
  RunResult run;
  nlohmann::ordered_json report;
};

SandboxRun playSandbox(const std::string& name, const std::filesystem::path& script, int frames, const Mode& mode) {
  const std::filesystem::path report = workFile(name, "report.json");
  std::vector<std::string> arguments{
      "--scene",       "Sandbox",  "--frames",      std::to_string(frames), "--input-script",
      script.string(), "--report", report.string(), "--data-dir",           workFile(name, "data").string()};
  arguments.insert(arguments.end(), mode.arguments.begin(), mode.arguments.end());
  SandboxRun result;
  result.run = runGridwright(name, arguments, mode.launcher);
  std::ifstream in(report);
  result.report = nlohmann::ordered_json::parse(in, nullptr, false);
  return result;
}

// Mouse look turns the view by the cursor's motion, so where the cursor starts decides what a
// script's first "mouse X Y" does: the middle of the screen in every mode.
TEST(InputScriptE2e, AMouseLineTurnsTheViewAlikeHeadlessOffscreenAndInAWindow) {
  const std::filesystem::path script =
      writeScript("mouse_start", "1 click ui ControlsOverlayOk\n10 mouse 700 400\n20 mouse 580 380\n");
  for (const Mode& mode : drawnAndHeadless()) {
    SCOPED_TRACE(mode.name);
    const SandboxRun played = playSandbox("mouse_start_" + mode.name, script, 25, mode);
    ASSERT_EQ(played.run.exitCode, 0) << (played.run.stderrLines.empty() ? "" : played.run.stderrLines.back());
    ASSERT_FALSE(played.report.is_discarded());
    // From (640, 360): right 60 then left 120, up 40 then 20 down; 0.1 degree a pixel.
    EXPECT_NEAR(played.report["player"]["yaw"].get<double>(), 354.0, 0.01);
    EXPECT_NEAR(played.report["camera"]["pitch"].get<double>(), -2.0, 0.01);
  }
}

// The controller through SDL's virtual pad and the real bindings: the left stick walks, the
// right shoulder builds, Start pauses; paused, neither shoulder builds or removes and the stick
// walks nothing, and the pause window stays up (the last line presses its Resume, which a
// hidden one would refuse), until Start again resumes.
TEST(InputScriptE2e, TheGamepadStartPausesAndTheShouldersActOnNothingTillItResumes) {
  const std::string walkLookDownBuildAndPause =
      "1 click ui ControlsOverlayOk\n2 axis gamepad LeftY 1\n40 axis gamepad LeftY 0\n41 axis CamX -1\n75 axis CamX 0\n"
      "80 tap key Alpha1\n90 tap gamepad RightShoulder\n100 axis CamX 1\n104 axis CamX 0\n110 tap gamepad Start\n";
  const std::string walkAndFindResume = "125 axis gamepad LeftY 1\n155 axis gamepad LeftY 0\n160 press ui Resume\n";
  const std::filesystem::path paused = writeScript(
      "pad_paused",
      walkLookDownBuildAndPause + "115 tap gamepad RightShoulder\n120 tap gamepad LeftShoulder\n" + walkAndFindResume);
  const std::filesystem::path resumed =
      writeScript("pad_resumed", walkLookDownBuildAndPause + "115 tap gamepad Start\n120 tap gamepad RightShoulder\n" +
                                     walkAndFindResume);
  for (const Mode& mode : drawnAndHeadless()) {
    SCOPED_TRACE(mode.name);
    const SandboxRun still = playSandbox("pad_paused_" + mode.name, paused, 170, mode);
    ASSERT_EQ(still.run.exitCode, 0) << (still.run.stderrLines.empty() ? "" : still.run.stderrLines.back());
    EXPECT_TRUE(still.run.stderrContains("play through SDL's virtual game controller"));
    EXPECT_EQ(still.report["constructions"]["blocks"].size(), 1u) << "the cube built before the pause, and no other";
    EXPECT_TRUE(still.report["constructions"]["groups"].empty());

    const SandboxRun going = playSandbox("pad_resumed_" + mode.name, resumed, 170, mode);
    EXPECT_EQ(going.run.exitCode, 1);
    EXPECT_TRUE(going.run.stderrContains("cannot act on widget 'Resume' at frame 160: it is hidden"));
    ASSERT_EQ(going.report["constructions"]["groups"].size(), 1u);
    EXPECT_EQ(going.report["constructions"]["groups"][0]["blocks"], 2) << "the second cube on the first";
    EXPECT_GT(going.report["player"]["position"][2].get<double>(),
              still.report["player"]["position"][2].get<double>() + 0.5)
        << "the stick walks once the game resumes";
  }
}

TEST(InputScriptE2e, AScriptNamingAMissingWidgetFailsAtItsLine) {
  const RunResult run =
      playOnDemo("script_no_widget", "# the demo has a Button, no Save\n3 tap Use\n5 click ui Save\n", {"--headless"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.stderrContains("no_widget_script/script.txt line 3: cannot act on widget 'Save'"));
  EXPECT_TRUE(run.stderrContains("there is no such widget"));
}

TEST(InputScriptE2e, ABadLineStopsTheRunWithItsLineNumber) {
  const RunResult run = playOnDemo("script_bad", "# fine so far\n3 press Use\n4 press key NoSuchKey\n", {"--headless"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.stderrContains("line 3")) << (run.stderrLines.empty() ? "" : run.stderrLines.front());
  EXPECT_FALSE(run.stderrContains("Random seed")) << "the run must not start";
}

TEST(ReportE2e, TheReportIsWrittenAtExitWithEverySection) {
  for (const char* scene : {"Sandbox", "Demo"}) {
    const std::string name = std::string("report_") + scene;
    const std::filesystem::path report = workFile(name, "report.json");
    const RunResult run = runGridwright(name, {"--headless", "--scene", scene, "--frames", "5", "--report",
                                               report.string(), "--data-dir", workFile(name, "data").string()});
    ASSERT_EQ(run.exitCode, 0) << scene;
    std::ifstream in(report);
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(in, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << scene;
    std::vector<std::string> sections;
    for (const auto& [key, value] : json.items()) sections.push_back(key);
    EXPECT_EQ(sections, (std::vector<std::string>{"mode", "interface", "player", "camera", "quickBar", "constructions",
                                                  "saves", "guide"}));
    EXPECT_EQ(json["mode"], "Normal");
    EXPECT_EQ(json["camera"]["position"].size(), 3u);
    EXPECT_EQ(json["quickBar"]["selectedSlot"], -1);
    EXPECT_EQ(json["quickBar"]["slots"].size(), 6u);
    EXPECT_TRUE(json["constructions"]["groups"].is_array());
    EXPECT_TRUE(json["constructions"]["bearings"].is_array());
  }
}

TEST(ReportE2e, AReportThatCannotBeWrittenFailsTheRun) {
  const std::string name = "report_unwritable";
  const RunResult run = runGridwright(name, {"--headless", "--frames", "2", "--report", "/nonexistent-dir/report.json",
                                             "--data-dir", workFile(name, "data").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.stderrContains("/nonexistent-dir/report.json"));
}

}  // namespace
}  // namespace gw::e2e
