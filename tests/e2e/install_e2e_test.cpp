// The game installed as a Linux game: `cmake --install` into a fresh prefix lays out the
// executable, its assets, the desktop entry and the icons, and the installed game, started the
// way the desktop entry starts it, runs from there without the build folder.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/render/image.h"
#include "engine/serialization/json_document.h"
#include "tests/e2e/shell_run.h"

namespace gw::e2e {
namespace {

// The [Desktop Entry] group's keys.
std::map<std::string, std::string> desktopEntry(const std::filesystem::path& file) {
  std::map<std::string, std::string> keys;
  std::istringstream in(readText(file));
  bool inEntry = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with('[')) inEntry = line == "[Desktop Entry]";
    const std::size_t equals = line.find('=');
    if (inEntry && equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

class InstallE2eTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = freshFolder("install");
    const ShellResult install = runShell(quoted(GW_CMAKE_COMMAND) + " --install " + quoted(GW_BUILD_DIR) +
                                             " --prefix " + quoted((work_ / "prefix").string()),
                                         work_);
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  }
  static std::filesystem::path prefix() { return work_ / "prefix"; }
  static inline std::filesystem::path work_;
};

TEST_F(InstallE2eTest, LaysOutTheGameItsAssetsTheDesktopEntryAndTheIcons) {
  EXPECT_TRUE(std::filesystem::is_regular_file(prefix() / "bin" / "gridwright"));
  EXPECT_TRUE(std::filesystem::is_regular_file(prefix() / "share" / "gridwright" / "assets" / "catalogue.json"));

  const std::filesystem::path entryFile = prefix() / "share" / "applications" / "gridwright.desktop";
  ASSERT_TRUE(std::filesystem::is_regular_file(entryFile));
  std::map<std::string, std::string> entry = desktopEntry(entryFile);
  EXPECT_EQ(entry["Type"], "Application");
  EXPECT_EQ(entry["Name"], "Gridwright");
  EXPECT_FALSE(entry["Comment"].empty());
  EXPECT_EQ(entry["Exec"], "gridwright");
  EXPECT_EQ(entry["Icon"], "gridwright");
  EXPECT_EQ(entry["Categories"], "Game;");

  for (int size : {64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::optional<PixelImage> icon =
        readImageFile(prefix() / "share" / "icons" / "hicolor" / folder / "apps" / "gridwright.png");
    ASSERT_TRUE(icon.has_value()) << folder;
    EXPECT_EQ(icon->width, size);
    EXPECT_EQ(icon->height, size);
    EXPECT_EQ(icon->pixel(0, 0).a, 0) << folder << ": the tile's rounded corner is clear";
    EXPECT_EQ(icon->pixel(size / 2, size / 2).a, 255) << folder;
  }
}

// Started by the entry's Exec line with the prefix's bin on the PATH, from another folder and
// with no assets variable: the game reads the installed assets and starts the demo from them.
TEST_F(InstallE2eTest, TheInstalledGameRunsFromItsPrefix) {
  const std::filesystem::path report = work_ / "report.json";
  const std::string exec = desktopEntry(prefix() / "share" / "applications" / "gridwright.desktop")["Exec"];
  ASSERT_FALSE(exec.empty());
  const ShellResult run = runShell("cd / && env -u GRIDWRIGHT_ASSETS_DIR PATH=" + quoted((prefix() / "bin").string()) +
                                       ":\"$PATH\" " + exec + " --demo --headless --frames 30 --data-dir " +
                                       quoted((work_ / "data").string()) + " --report " + quoted(report.string()),
                                   work_);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const JsonDocument parsed = JsonDocument::parse(readText(report), nullptr, false);
  ASSERT_FALSE(parsed.is_discarded());
  EXPECT_TRUE(run.errContains("Playing the demo")) << run.err;
  EXPECT_EQ(parsed["quickBar"]["slots"][0]["record"], "BlockCube") << "the installed catalogue was read";
}

}  // namespace
}  // namespace gw::e2e
