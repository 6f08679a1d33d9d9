// The sandbox as a player meets it, through the real executable: walking and building by keys
// and clicks, presses on widgets that never build, and the screen drawn at a phone's and a
// laptop's resolution with the quick bar and the crosshair where the layout puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/serialization/json_document.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/building/qm_selection.h"
#include "game/content/catalogue.h"
#include "game/content/game_resources.h"
#include "game/content/loaded_catalogue.h"
#include "game/content/sandbox_scene.h"
#include "game/core/mode_controller.h"
#include "tests/e2e/run_gridwright.h"
#include "tests/e2e/sandbox_layout.h"
#include "tests/support/test_world.h"

namespace gw::e2e {
namespace {

// Walks two seconds forward, looks down, takes the cube with key 1 and clicks three times,
// tilting up a little between clicks so each cube lands on the one before.
constexpr const char* kWalkAndBuild = R"(1    axis MoveV 1
40   axis MoveV 0
41   axis CamX -1
75   axis CamX 0
80   tap key Alpha1
90   tap mouse Left
100  axis CamX 1
104  axis CamX 0
110  tap mouse Left
120  axis CamX 1
124  axis CamX 0
130  tap mouse Left
)";

struct SandboxRun {
  RunResult run;
  JsonDocument report;
};

// A first run: the controls help is dismissed on the first frame, then `script` plays.
SandboxRun playSandbox(const std::string& name, const std::string& script, int frames,
                       std::vector<std::string> extra = {}) {
  const std::filesystem::path reportFile = workFile(name, "report.json");
  std::vector<std::string> arguments{
      "--scene",        "Sandbox",
      "--frames",       std::to_string(frames),
      "--seed",         "3",
      "--input-script", writeScript(name, "1 click ui ControlsOverlayOk\n" + script).string(),
      "--report",       reportFile.string(),
      "--data-dir",     workFile(name, "data").string()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  // A screenshot needs a drawn frame: those runs draw offscreen, the others run headless.
  const bool drawn = std::find(extra.begin(), extra.end(), "--screenshot") != extra.end();
  if (!drawn) arguments.insert(arguments.begin(), "--headless");
  SandboxRun result;
  result.run = runGridwright(name, arguments, drawn ? "env SDL_VIDEODRIVER=offscreen" : "");
  std::ifstream in(reportFile);
  result.report = JsonDocument::parse(in, nullptr, false);
  return result;
}

TEST(SandboxE2e, WalkingThenKeyOneAndThreeClicksBuildOneGroupOfThreeCubes) {
  const SandboxRun played = playSandbox("sandbox_build", kWalkAndBuild, 160);
  ASSERT_EQ(played.run.exitCode, 0) << (played.run.stderrLines.empty() ? "" : played.run.stderrLines.back());
  const JsonDocument& r = played.report;
  ASSERT_FALSE(r.is_discarded());
  EXPECT_EQ(r["mode"], "BuildTool");
  EXPECT_EQ(r["quickBar"]["selectedSlot"], 0);
  EXPECT_EQ(r["quickBar"]["slots"][0]["record"], "BlockCube");
  EXPECT_GT(r["player"]["position"][2].get<float>(), -3.0f) << "the player walked forward from z = -4";
  ASSERT_EQ(r["constructions"]["groups"].size(), 1u);
  EXPECT_EQ(r["constructions"]["groups"][0]["blocks"], 3);
  EXPECT_TRUE(r["constructions"]["blocks"].empty());
}

TEST(SandboxE2e, PressesOnWidgetsNeverBuildWhileAClickInTheViewDoes) {
  // Holding the cube: fingers on the catalogue button and an entry, a finger back on slot 1,
  // then Escape (the pause menu, which frees the cursor) and a finger on Resume, the freed mouse
  // on the catalogue button (964, 59 on 1280x720) and a finger on the window's close button.
  // Only the last click, in the view with the cursor captured again, builds.
  const SandboxRun played = playSandbox("sandbox_widgets", R"(1    axis CamX -1
30   axis CamX 0
35   tap key Alpha1
45   click ui CatalogueButton
55   click ui BlockCubeEntry
65   click ui Slot1
75   tap key Escape
77   click ui Resume
80   mouse 964 59
85   tap mouse Left
95   click ui Close
105  mouse 640 400
106  tap mouse Left
115  tap mouse Left
)",
                                        130);
  ASSERT_EQ(played.run.exitCode, 0) << (played.run.stderrLines.empty() ? "" : played.run.stderrLines.back());
  const JsonDocument& r = played.report;
  ASSERT_FALSE(r.is_discarded());
  EXPECT_EQ(r["mode"], "BuildTool");
  // One cube on the ground stands alone: no group holds it yet.
  EXPECT_TRUE(r["constructions"]["groups"].empty());
  ASSERT_EQ(r["constructions"]["blocks"].size(), 1u);
  EXPECT_EQ(r["constructions"]["blocks"][0]["grounded"], true);
}

// Escape pauses: E (Use) behind the pause menu builds nothing; after Escape again it builds.
TEST(SandboxE2e, KeysBehindThePauseMenuDoNothingTillTheGameResumes) {
  const std::string lookDownHoldingTheCube = "1 axis CamX -1\n30 axis CamX 0\n35 tap key Alpha1\n45 tap key Escape\n";
  const SandboxRun paused =
      playSandbox("sandbox_paused_keys", lookDownHoldingTheCube + "50 tap key E\n55 tap key E\n", 70);
  const SandboxRun resumed = playSandbox(
      "sandbox_resumed_keys", lookDownHoldingTheCube + "50 tap key E\n55 tap key Escape\n60 tap key E\n", 70);
  for (const SandboxRun* run : {&paused, &resumed}) {
    ASSERT_EQ(run->run.exitCode, 0) << (run->run.stderrLines.empty() ? "" : run->run.stderrLines.back());
    ASSERT_FALSE(run->report.is_discarded());
  }
  EXPECT_TRUE(paused.report["constructions"]["blocks"].empty());
  EXPECT_TRUE(paused.report["constructions"]["groups"].empty());
  EXPECT_EQ(resumed.report["constructions"]["blocks"].size(), 1u);
}

// One window is live at a time; keys open nothing beside it, and Escape closes the top one.
struct WindowCase {
  const char* name;
  const char* script;
  std::vector<std::string> windows;  // open at the end, the live one last
  bool paused;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class SandboxWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SandboxWindows, OnlyTheTopWindowIsLiveAndEscapeClosesIt) {
  const WindowCase& c = GetParam();
  const SandboxRun played = playSandbox(std::string("sandbox_windows_") + c.name, c.script, 50);
  ASSERT_EQ(played.run.exitCode, 0) << (played.run.stderrLines.empty() ? "" : played.run.stderrLines.back());
  ASSERT_FALSE(played.report.is_discarded());
  EXPECT_EQ(played.report["interface"]["windows"].get<std::vector<std::string>>(), c.windows);
  EXPECT_EQ(played.report["interface"]["paused"], c.paused);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SandboxWindows,
    ::testing::Values(
        WindowCase{
            "pause_then_tab_and_f5", "10 tap key Escape\n20 tap key Tab\n30 tap key F5\n", {"PauseWindow"}, true},
        WindowCase{"escape_closes_the_catalogue", "10 click ui CatalogueButton\n20 tap key Escape\n", {}, false},
        WindowCase{"escape_closes_the_save_window", "10 tap key F5\n20 tap key Escape\n", {}, false},
        WindowCase{"f5_over_the_catalogue", "10 tap key Tab\n20 tap key F5\n", {"CatalogueWindow"}, false},
        WindowCase{"tab_closes_what_it_opened", "10 tap key Tab\n20 tap key Tab\n", {}, false},
        WindowCase{"escape_in_settings_goes_back",
                   "10 tap key Escape\n20 click ui Settings\n30 tap key Escape\n",
                   {"PauseWindow"},
                   true},
        WindowCase{"escape_twice_resumes", "10 tap key Escape\n20 tap key Escape\n", {}, false},
        // The gamepad: B closes the top window (and undoes nothing), Start opens the pause menu.
        WindowCase{"pad_b_closes_the_catalogue", "10 tap gamepad DPadRight\n20 tap gamepad B\n", {}, false},
        WindowCase{"pad_b_in_settings_goes_back",
                   "10 tap gamepad Start\n20 click ui Settings\n30 tap gamepad B\n",
                   {"PauseWindow"},
                   true},
        WindowCase{"pad_start_over_the_save_window",
                   "10 tap gamepad DPadLeft\n20 tap gamepad Start\n",
                   {"SaveLoadWindow"},
                   false}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// A finger dragged beside the pause window turns nothing, and a script cannot tap the HUD under it.
TEST(SandboxE2e, TheHudUnderThePauseMenuTakesNoTouch) {
  const std::string drag = "20 drag 1000 300 1250 300 10\n";
  const SandboxRun still = playSandbox("sandbox_hud_still", "10 tap key Escape\n", 40);
  const SandboxRun paused = playSandbox("sandbox_hud_paused_drag", "10 tap key Escape\n" + drag, 40);
  const SandboxRun turned = playSandbox("sandbox_hud_drag", drag, 40);
  for (const SandboxRun* run : {&still, &paused, &turned}) ASSERT_FALSE(run->report.is_discarded());
  const float yaw = still.report["player"]["yaw"].get<float>();
  EXPECT_NEAR(paused.report["player"]["yaw"].get<float>(), yaw, 0.01f);
  EXPECT_GT(std::abs(turned.report["player"]["yaw"].get<float>() - yaw), 5.0f) << "the same drag unpaused turns";

  const SandboxRun tapped =
      playSandbox("sandbox_hud_tap_use", "10 tap key Alpha1\n20 tap key Escape\n30 click ui Use\n", 40);
  EXPECT_EQ(tapped.run.exitCode, 1);
  EXPECT_TRUE(
      tapped.run.stderrContains("cannot act on widget 'Use' at frame 30: it is under the open window 'PauseWindow'"));
  EXPECT_TRUE(tapped.report["constructions"]["blocks"].empty());
}

// "?" shows the controls card over the game (its OK button can only be clicked while it shows),
// which holds the keys as the pause menu does; a build left at its placeholder link opens nothing.
TEST(SandboxE2e, TheHelpButtonShowsTheControlsCardAndNoPlaceholderLink) {
  const SandboxRun played = playSandbox("sandbox_help", R"(1 axis CamX -1
30 axis CamX 0
35 tap key Alpha1
45 click ui HelpButton
50 tap key E
55 click ui ControlsOverlayOk
60 tap key E
)",
                                        75);
  ASSERT_EQ(played.run.exitCode, 0) << (played.run.stderrLines.empty() ? "" : played.run.stderrLines.back());
  ASSERT_FALSE(played.report.is_discarded());
  EXPECT_EQ(played.report["constructions"]["blocks"].size(), 1u) << "only the E after the card closed builds";
  EXPECT_FALSE(played.run.stderrContains("link")) << "no link tried";
}

bool yellowish(Rgba8 p) { return p.r > 200 && p.g > 160 && p.b < 110; }
int brightness(Rgba8 p) { return (p.r + p.g + p.b) / 3; }

struct Resolution {
  int width, height;
  friend void PrintTo(const Resolution& r, std::ostream* os) { *os << r.width << "x" << r.height; }
};

class SandboxScreenshot : public ::testing::TestWithParam<Resolution> {};

TEST_P(SandboxScreenshot, ShowsTheQuickBarWithTheChosenSlotAndTheCrosshair) {
  const auto [width, height] = GetParam();
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string name = "sandbox_shot_" + size;
  const std::filesystem::path shot = workFile(name, "sandbox.png");
  const SandboxRun played =
      playSandbox(name, "5 tap key Alpha1\n", 20, {"--size", size, "--screenshot", shot.string()});
  ASSERT_EQ(played.run.exitCode, 0) << (played.run.stderrLines.empty() ? "" : played.run.stderrLines.back());
  const std::optional<PixelImage> image = readImageFile(shot);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, width);
  ASSERT_EQ(image->height, height);
  SandboxLayout layout(width, height);

  // The chosen slot's highlight frames it in yellow; the next slot has none.
  const Rect first = layout.widget("Slot1"), second = layout.widget("Slot2");
  ASSERT_GT(first.width, 0);
  EXPECT_TRUE(yellowish(image->pixelAtScreenPoint(first.xMin() + 2, first.y + first.height / 2))) << "slot 1's frame";
  EXPECT_FALSE(yellowish(image->pixelAtScreenPoint(second.xMin() + 2, second.y + second.height / 2))) << "slot 2";
  // The bar's dark backing between the slots, below the light sky and ground.
  EXPECT_LT(brightness(image->pixelAtScreenPoint((first.xMax() + second.xMin()) / 2, first.y + first.height / 2)), 90);

  // The crosshair's white bars cross at the centre; a little beside them is the world.
  const Rect cross = layout.widget("Crosshair");
  const float cx = cross.x + cross.width / 2, cy = cross.y + cross.height / 2;
  EXPECT_NEAR(cx, width / 2.0f, 1);
  EXPECT_GT(brightness(image->pixelAtScreenPoint(cx, cy)), 220);
  EXPECT_LT(brightness(image->pixelAtScreenPoint(cx + cross.width, cy - cross.height)), 200) << "the ground";
}

INSTANTIATE_TEST_SUITE_P(Phones, SandboxScreenshot, ::testing::Values(Resolution{1280, 720}, Resolution{2400, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace gw::e2e
