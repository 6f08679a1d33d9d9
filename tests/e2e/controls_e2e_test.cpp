// Binding again through the real executable: a key rebound on the Controls page is kept in the
// preferences and walks the player in the next run, while the old key no longer does; bindings
// damaged by hand give a log line and the shipped controls.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/serialization/json_document.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

// Plays short input scripts in the Sandbox scene and reads the result from the JSON report each
// run writes. playSandbox does one run, and walkedWith turns the player's final position into
// metres walked while a key was held. Runs influence each other only through the data folder
// passed in, whose prefs.json carries the bindings. It must therefore lie outside the runs' own
// folders and be filled, by an earlier run or by hand, before walkedWith is called.
struct Played {
  RunResult run;
  JsonDocument report;
};

Played playSandbox(const std::string& name, const std::string& script, const std::filesystem::path& data) {
  const std::filesystem::path reportFile = workFile(name, "report.json");
  Played played;
  played.run = runGridwright(
      name, {"--headless", "--scene", "Sandbox", "--frames", "90", "--seed", "3", "--input-script",
             writeScript(name, script).string(), "--report", reportFile.string(), "--data-dir", data.string()});
  std::ifstream in(reportFile);
  // Parsing without exceptions turns an absent or broken report into a discarded document, so
  // callers check is_discarded() before reading fields.
  played.report = JsonDocument::parse(in, nullptr, false);
  return played;
}

// The player starts at z = -4 facing +z; forward walks toward +z. The controls card was seen.
float walkedWith(const std::string& name, const std::string& key, const std::filesystem::path& data,
                 RunResult* run = nullptr) {
  // The key is held for 40 frames, from 10 to 50, well inside the 90 the run lasts. Nothing here
  // clicks the controls card away, so the preferences must already record it as seen.
  const Played played = playSandbox(name, "10 press key " + key + "\n50 release key " + key + "\n", data);
  if (run) *run = played.run;
  EXPECT_EQ(played.run.exitCode, 0) << lastLine(played.run);
  if (played.report.is_discarded()) return 0;
  // Adding 4 cancels the starting z: a player who ends at -2.5 has walked 1.5, and one who never
  // moved gives 0.
  return played.report["player"]["position"][2].get<float>() + 4.0f;
}

TEST(ControlsE2e, AKeyReboundOnTheControlsPageWalksAfterARestartAndTheOldOneDoesNot) {
  // All four runs below share this folder; the first writes the binding and the other three start
  // from it.
  const std::filesystem::path data = keptFolder("controls_rebind") / "data";
  // Each +5 counts from the line before, so Resume is clicked at frame 40. The click on
  // MoveV+.key1 selects the slot and the next key tapped, I, becomes its binding, so those two
  // steps must stay adjacent.
  const Played rebound = playSandbox("controls_rebind_page",
                                     "1 click ui ControlsOverlayOk\n"
                                     "5 click ui PauseButton\n"
                                     "+5 click ui Settings\n"
                                     "+5 click ui SettingsControls\n"
                                     "+5 click ui \"MoveV+.key1\"\n"
                                     "+5 tap key I\n"
                                     "+5 click ui ControlsBack\n"
                                     "+5 click ui SettingsBack\n"
                                     "+5 click ui Resume\n",
                                     data);
  ASSERT_EQ(rebound.run.exitCode, 0) << lastLine(rebound.run);
  ASSERT_FALSE(rebound.report.is_discarded());
  // No window left open shows that both Back clicks and Resume landed.
  EXPECT_EQ(rebound.report["interface"]["windows"].size(), 0u);
  const JsonDocument prefs = JsonDocument::parse(contentsOf(data / "prefs.json"), nullptr, false);
  ASSERT_FALSE(prefs.is_discarded());
  // The exact comparison also requires that only the changed slot is stored, not the whole table
  // of bindings.
  EXPECT_EQ(prefs["bindings"], "MoveV+.key1=key I");

  EXPECT_NEAR(walkedWith("controls_rebind_old_key", "W", data), 0.0f, 0.05f) << "W no longer walks";
  EXPECT_GT(walkedWith("controls_rebind_new_key", "I", data), 1.0f) << "I walks forward";
  EXPECT_GT(walkedWith("controls_rebind_arrow", "UpArrow", data), 1.0f) << "the second key of the row is kept";
}

// A hand-written prefs.json and the log lines it must cause; the name becomes part of the folder
// names and the test name.
struct DamagedBindings {
  const char* name;
  const char* prefs;  // prefs.json before the run
  std::vector<const char*> said;
  friend void PrintTo(const DamagedBindings& d, std::ostream* os) { *os << d.name; }
};

class DamagedBindingsE2e : public ::testing::TestWithParam<DamagedBindings> {};

TEST_P(DamagedBindingsE2e, AreLoggedAndTheShippedKeysWalk) {
  const DamagedBindings& d = GetParam();
  const std::filesystem::path data = keptFolder(std::string("controls_damaged_") + d.name) / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "prefs.json") << d.prefs;
  RunResult run;
  // In the first case W's own slot is the damaged one, so walking more than a metre proves that it
  // fell back to its default.
  EXPECT_GT(walkedWith(std::string("controls_damaged_run_") + d.name, "W", data, &run), 1.0f);
  for (const char* line : d.said) EXPECT_TRUE(run.stderrContains(line)) << line << "\n" << lastLine(run);
  // Damaged bindings may be logged, but not at error level.
  EXPECT_FALSE(run.stderrContains("[error]")) << lastLine(run);
}

// Both texts set controlsSeen because walkedWith does not dismiss the card. The first holds three
// entries split by semicolons: an unknown key, an unknown control and a well-formed one, so two
// complaints are expected. The second is valid JSON with a number where text belongs, which
// rejects the bindings as a whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBindingsE2e,
    ::testing::Values(
        DamagedBindings{"UnknownKeyAndUnknownSlot",
                        R"({"controlsSeen": 1, "bindings": "MoveV+.key1=key Nope;Fly.key1=key F;Jump.key1=key J"})",
                        {"bindings in the preferences: 'MoveV+.key1=key Nope' is damaged (unknown key 'Nope'); "
                         "MoveV+.key1 keeps its default",
                         "bindings in the preferences: 'Fly.key1=key F' names no control of this game; skipped"}},
        DamagedBindings{"NotText",
                        R"({"controlsSeen": 1, "bindings": 7})",
                        {"the preference 'bindings' is not text; the shipped bindings stand for every control"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::e2e
