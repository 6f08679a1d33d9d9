// Where the real executable finds its assets: share/gridwright/assets beside its own folder, so a
// copied or installed game reads its own copy and never the tree it was built from; --assets-dir
// and GRIDWRIGHT_ASSETS_DIR point elsewhere. Each copy of the assets here carries a binding line
// of its own that the game reports, which tells which copy a run read.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/shell_run.h"

namespace gw::e2e {
namespace {

const std::filesystem::path kBuiltExecutable = GW_GRIDWRIGHT_EXECUTABLE;

// A copy of the build's assets whose bindings end in a line the game reports: unknown key 'Mark<mark>'.
void copyAssetsMarked(const std::filesystem::path& to, const std::string& mark) {
  std::filesystem::create_directories(to);
  std::filesystem::copy(kBuiltExecutable.parent_path() / ".." / "share" / "gridwright" / "assets", to,
                        std::filesystem::copy_options::recursive);
  std::ofstream(to / "input" / "desktop_bindings.txt", std::ios::app) << "button Marked key Mark" << mark << "\n";
}

// The game copied to PREFIX/bin, as an install puts it.
std::filesystem::path installCopy(const std::filesystem::path& prefix) {
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::copy_file(kBuiltExecutable, prefix / "bin" / "gridwright");
  return prefix / "bin" / "gridwright";
}

ShellResult runCopy(const std::filesystem::path& executable, const std::filesystem::path& work,
                    const std::string& before = "env -u GRIDWRIGHT_ASSETS_DIR", const std::string& flags = "") {
  return runShell(before + " " + quoted(executable.string()) + " --headless --frames 1 --data-dir " +
                      quoted((work / "data").string()) + " " + flags,
                  work);
}

TEST(AssetsLocationE2eTest, ACopiedGameReadsTheAssetsBesideItOrTheOnesItIsPointedAt) {
  const std::filesystem::path work = freshFolder("assets_location");
  const std::filesystem::path installed = installCopy(work / "prefix");
  copyAssetsMarked(work / "prefix" / "share" / "gridwright" / "assets", "installed");
  copyAssetsMarked(work / "elsewhere", "elsewhere");

  const ShellResult own = runCopy(installed, work);
  EXPECT_EQ(own.exitCode, 0) << own.err;
  EXPECT_TRUE(own.errContains("'Markinstalled'")) << own.err;

  const ShellResult flag =
      runCopy(installed, work, "env -u GRIDWRIGHT_ASSETS_DIR", "--assets-dir " + quoted((work / "elsewhere").string()));
  EXPECT_TRUE(flag.errContains("'Markelsewhere'")) << flag.err;
  EXPECT_FALSE(flag.errContains("'Markinstalled'")) << flag.err;

  const ShellResult variable =
      runCopy(installed, work, "env GRIDWRIGHT_ASSETS_DIR=" + quoted((work / "elsewhere").string()));
  EXPECT_TRUE(variable.errContains("'Markelsewhere'")) << variable.err;
}

TEST(AssetsLocationE2eTest, AGameMovedAwayFromItsAssetsSaysWhereItLookedAndStops) {
  const std::filesystem::path work = freshFolder("assets_missing");
  const std::filesystem::path moved = installCopy(work / "moved");
  const ShellResult run = runCopy(moved, work);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errContains("No assets folder at " + (work / "moved" / "share" / "gridwright" / "assets").string()))
      << run.err;
  EXPECT_TRUE(run.errContains("--assets-dir")) << run.err;
  EXPECT_EQ(run.err.find("Random seed"), std::string::npos) << "the run must not start";
}

}  // namespace
}  // namespace gw::e2e
