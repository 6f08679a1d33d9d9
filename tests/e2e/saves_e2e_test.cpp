// The save window through the real executable and input scripts: a delete asked and confirmed,
// the deleted save listed and brought back after a restart; and a data folder the game cannot
// write (a file in its place, a read-only folder) told to the player on screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/serialization/json_document.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

constexpr const char* kOneCube = R"({"GroupList":[{"gParts":[{"Id":"Cube","piId":1}]}]})";

// A headless sandbox on `data`, playing `script`.
RunResult playSandbox(const std::string& name, const std::string& script, const std::filesystem::path& data,
                      const std::string& launcher = "") {
  const std::filesystem::path file = workFolder(name + "_script") / "script.txt";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << script;
  return runGridwright(name,
                       {"--headless", "--scene", "Sandbox", "--frames", "80", "--seed", "2", "--input-script",
                        file.string(), "--data-dir", data.string()},
                       launcher);
}

std::filesystem::path freshFolder(const std::string& name) {
  const std::filesystem::path folder = workFolder(name + "_kept");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(SavesE2e, DeleteAsksFirstAndADeletedSaveComesBackAfterARestart) {
  const std::filesystem::path data = freshFolder("saves_delete") / "data";
  std::filesystem::create_directories(data / "Saves");
  std::ofstream(data / "Saves" / "my_car.json") << kOneCube;
  std::ofstream(data / "prefs.json") << R"({"saves": "my_car", "controlsSeen": 1})";

  const RunResult kept =
      playSandbox("saves_delete_no",
                  "5 tap Saves\n+5 click ui \"Delete my_car\"\n+5 click ui \"Cancel delete my_car\"\n"
                  "+5 click ui \"Load my_car\"\n",
                  data);
  ASSERT_EQ(kept.exitCode, 0) << lastLine(kept);
  EXPECT_TRUE(kept.stderrContains("delete?:my_car"));
  EXPECT_TRUE(kept.stderrContains("delete cancelled:my_car"));
  EXPECT_TRUE(kept.stderrContains("Load OK"));
  EXPECT_EQ(contentsOf(data / "Saves" / "my_car.json"), kOneCube);

  const RunResult deleted = playSandbox(
      "saves_delete_yes", "5 tap Saves\n+5 click ui \"Delete my_car\"\n+5 click ui \"Confirm delete my_car\"\n", data);
  ASSERT_EQ(deleted.exitCode, 0) << lastLine(deleted);
  EXPECT_TRUE(deleted.stderrContains("delete:my_car"));
  EXPECT_FALSE(std::filesystem::exists(data / "Saves" / "my_car.json"));
  EXPECT_EQ(contentsOf(data / "Saves" / "my_car.json.bak"), kOneCube);

  // The next run lists it as deleted; its Restore brings it back, into the list and the folder.
  const RunResult restored =
      playSandbox("saves_delete_restore",
                  "5 tap Saves\n+5 click ui \"Restore deleted my_car\"\n+5 click ui \"Load my_car\"\n", data);
  ASSERT_EQ(restored.exitCode, 0) << lastLine(restored);
  EXPECT_TRUE(restored.stderrContains("undelete:my_car"));
  EXPECT_TRUE(restored.stderrContains("Load OK"));
  EXPECT_EQ(contentsOf(data / "Saves" / "my_car.json"), kOneCube);
  const JsonDocument prefs = JsonDocument::parse(contentsOf(data / "prefs.json"), nullptr, false);
  ASSERT_FALSE(prefs.is_discarded());
  EXPECT_EQ(prefs["saves"], "my_car");
}

struct UnwritableData {
  const char* name;
  bool readOnly;  // else a file where the folder should be
  friend void PrintTo(const UnwritableData& u, std::ostream* os) { *os << u.name; }
};

class UnwritableDataE2e : public ::testing::TestWithParam<UnwritableData> {};

// The script clicks the notice: a notice that is not on screen stops it with exit code 1.
TEST_P(UnwritableDataE2e, TheSandboxTellsThePlayerThatNothingWillBeKept) {
  const UnwritableData& u = GetParam();
  const std::filesystem::path folder = freshFolder(std::string("saves_unwritable_") + u.name);
  std::filesystem::path data = folder / "data";
  std::string launcher;
  if (u.readOnly) {
    std::filesystem::create_directories(data);
    std::filesystem::permissions(data,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // Root writes anywhere: the run goes as nobody, for whom the folder is read-only, when nobody
    // can reach the game (a checkout under a private home folder is out of its reach).
    if (::geteuid() == 0) {
      launcher = "setpriv --reuid=65534 --regid=65534 --clear-groups";
      if (std::system((launcher + " test -x " + quoted(GW_GRIDWRIGHT_EXECUTABLE)).c_str()) != 0)
        GTEST_SKIP() << "the user nobody cannot run " << GW_GRIDWRIGHT_EXECUTABLE;
    }
  } else {
    std::ofstream(data) << "not a folder";
  }
  const RunResult run = playSandbox(std::string("saves_unwritable_run_") + u.name,
                                    "1 click ui ControlsOverlayOk\n5 click ui DataFolderNotice\n+5 tap Saves\n"
                                    "+5 click ui CloseButton\n",
                                    data, launcher);
  if (u.readOnly)
    std::filesystem::permissions(data, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  EXPECT_EQ(run.exitCode, 0) << lastLine(run);
  EXPECT_TRUE(run.stderrContains("nothing will be kept")) << lastLine(run);
  EXPECT_TRUE(run.stderrContains("told the player that nothing will be kept"));
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableDataE2e,
                         ::testing::Values(UnwritableData{"file_in_its_place", false},
                                           UnwritableData{"read_only", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavesE2e, AFolderThatTakesFilesShowsNoNotice) {
  const std::filesystem::path data = freshFolder("saves_writable") / "data";
  const RunResult run = playSandbox("saves_writable_run", "5 click ui DataFolderNotice\n", data);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.stderrContains("cannot act on widget 'DataFolderNotice'")) << lastLine(run);
  EXPECT_FALSE(run.stderrContains("nothing will be kept"));
}

}  // namespace
}  // namespace gw::e2e
