/*
 * Checks which source decides the data folder: the override first, then GRIDWRIGHT_DATA_DIR,
 * XDG_DATA_HOME and HOME. Each table row is applied below a temporary root, and the answer must be
 * the expected path, already created. The override is process-wide, so the tests clear it with an
 * empty path when done.
 */
#include "engine/platform/data_directory.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/engine/platform/platform_test_support.h"

namespace gw {
namespace {

using Env = std::optional<std::string>;

struct DataDirectoryCase {
  const char* name;
  Env override;  // relative to the test folder, like the environment values below
  // In these fields nullopt leaves the variable unset, while an empty string sets it to nothing;
  // both must fall through to the next source.
  Env gridwrightDataDir;
  Env xdgDataHome;
  Env home;
  std::string expected;
  // Keeps the test's listed name readable (and stable: the default prints raw bytes).
  friend void PrintTo(const DataDirectoryCase& c, std::ostream* out) { *out << c.name; }
};

class DataDirectoryTest : public testing::TestWithParam<DataDirectoryCase> {
 protected:
  void TearDown() override { setDataDirectoryOverride({}); }
  test::TemporaryDirectory root_;
};

// Moves an absolute value below the test root and passes unset, empty and relative ones unchanged,
// since those are cases of their own: "/xdg" becomes root + "/xdg", "xdg" stays. Strings are
// joined because the path operator / would drop the root before an absolute right side.
Env under(const std::filesystem::path& root, const Env& value) {
  if (!value || value->empty() || value->front() != '/') return value;
  return (root.string() + *value);
}

TEST_P(DataDirectoryTest, FollowsThePrecedenceAndCreatesTheFolder) {
  const DataDirectoryCase& c = GetParam();
  const std::filesystem::path root = root_.path();
  test::ScopedEnvironmentVariable gridwright("GRIDWRIGHT_DATA_DIR", under(root, c.gridwrightDataDir));
  test::ScopedEnvironmentVariable xdg("XDG_DATA_HOME", under(root, c.xdgDataHome));
  test::ScopedEnvironmentVariable home("HOME", under(root, c.home));
  setDataDirectoryOverride(c.override ? std::filesystem::path(*under(root, c.override)) : std::filesystem::path());

  const std::filesystem::path directory = dataDirectory();
  EXPECT_EQ(directory, root.string() + c.expected);
  EXPECT_TRUE(std::filesystem::is_directory(directory));
}

// The override and GRIDWRIGHT_DATA_DIR are used as they are; XDG_DATA_HOME gets /gridwright
// appended and HOME gets /.local/share/gridwright.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataDirectoryTest,
    testing::Values(DataDirectoryCase{"OverrideWins", "/flag", "/env", "/xdg", "/home", "/flag"},
                    DataDirectoryCase{"EnvironmentBeatsXdg", {}, "/env", "/xdg", "/home", "/env"},
                    DataDirectoryCase{"EmptyEnvironmentIsIgnored", {}, "", "/xdg", "/home", "/xdg/gridwright"},
                    DataDirectoryCase{"XdgDataHome", {}, {}, "/xdg", "/home", "/xdg/gridwright"},
                    DataDirectoryCase{"EmptyXdgFallsBackToHome", {}, {}, "", "/home", "/home/.local/share/gridwright"},
                    DataDirectoryCase{"RelativeXdgIsIgnored", {}, {}, "xdg", "/home", "/home/.local/share/gridwright"},
                    DataDirectoryCase{"UnsetXdgFallsBackToHome", {}, {}, {}, "/home", "/home/.local/share/gridwright"}),
    [](const testing::TestParamInfo<DataDirectoryCase>& info) { return info.param.name; });

TEST(DataDirectoryErrorTest, UncreatableFolderIsLoggedOnceAndStillReturned) {
  test::TemporaryDirectory root;
  test::writeFile(root.path() / "plain-file", "");
  // A regular file stands where a parent folder is needed, so creation fails even for root.
  const std::filesystem::path impossible = root.path() / "plain-file" / "data";
  setDataDirectoryOverride(impossible);

  LogCapture capture;
  setLogToStderr(false);
  EXPECT_EQ(dataDirectory(), impossible);
  // The second call must return the same path without logging the failure again.
  EXPECT_EQ(dataDirectory(), impossible);
  setLogToStderr(true);
  setDataDirectoryOverride({});

  EXPECT_EQ(capture.count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.contains(impossible.string()));
}

}  // namespace
}  // namespace gw
