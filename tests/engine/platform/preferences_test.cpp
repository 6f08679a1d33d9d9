/*
 * Tests the stored preferences through their file, prefs.json, in a temporary data folder.
 * Preferences keeps its values in process-wide memory, and setters also write the file; reload()
 * drops the memory and reads the file again, which plays the part of a restart. Damaged files are
 * written by the test itself and loaded the same way, with the log and the copy prefs.json.bad
 * showing how they were treated.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "tests/engine/platform/platform_test_support.h"

namespace gw {
namespace {

// Each test starts with an empty store in a folder of its own.
class PreferencesTest : public testing::Test {
 protected:
  // The override has to come before reload(), which reads from the data folder current at that
  // moment and so clears what the previous test left in memory.
  void SetUp() override {
    setLogToStderr(false);
    setDataDirectoryOverride(folder_.path());
    Preferences::reload();
  }
  void TearDown() override {
    setDataDirectoryOverride({});
    setLogToStderr(true);
  }

  std::filesystem::path file() const { return folder_.path() / "prefs.json"; }
  std::filesystem::path keptCopy() const { return folder_.path() / "prefs.json.bad"; }
  // Puts raw content in place of the file and loads it, bypassing the setters.
  void startWith(std::string_view content) {
    test::writeFile(file(), content);
    Preferences::reload();
  }

  test::TemporaryDirectory folder_;
  LogCapture log_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  Preferences::setInt("Wheel", 3);
  Preferences::setString("saves", "a,b");
  Preferences::setString("localization", "Russian");
  Preferences::setInt("Wheel", 4);
  Preferences::deleteKey("localization");

  // No save() call comes before this, so the changes and the deletion must already be in the file.
  Preferences::reload();
  EXPECT_EQ(Preferences::getInt("Wheel"), 4);
  EXPECT_EQ(Preferences::getString("saves"), "a,b");
  EXPECT_FALSE(Preferences::hasKey("localization"));
  EXPECT_EQ(Preferences::keys(), (std::vector<std::string>{"Wheel", "saves"}));

  Preferences::deleteAll();
  Preferences::reload();
  EXPECT_TRUE(Preferences::keys().empty());
  EXPECT_TRUE(log_.entries().empty());
}

// A stored value of the other type counts as missing for the getter, yet hasKey still reports the
// key. Without a given default the getters return 0 and an empty string.
TEST_F(PreferencesTest, MissingKeysAndWrongTypesReadAsTheDefault) {
  Preferences::setInt("count", 5);
  Preferences::setString("name", "b");
  EXPECT_EQ(Preferences::getInt("name", -1), -1);
  EXPECT_EQ(Preferences::getString("count", "none"), "none");
  EXPECT_EQ(Preferences::getInt("absent"), 0);
  EXPECT_EQ(Preferences::getString("absent"), "");
  EXPECT_TRUE(Preferences::hasKey("count"));

  // A key changes type when set with the other one.
  Preferences::setString("count", "five");
  Preferences::reload();
  EXPECT_EQ(Preferences::getInt("count", -1), -1);
  EXPECT_EQ(Preferences::getString("count"), "five");
}

TEST_F(PreferencesTest, AwkwardKeysAndValuesRoundTrip) {
  const std::string awkward = "line\nbreak \"quoted\" \\ {0} ,; \xd0\xaf";
  Preferences::setString(awkward, awkward);
  Preferences::setInt("", INT_MIN);
  Preferences::setInt("max", INT_MAX);
  Preferences::setString("not UTF-8", "\xff\xfe");  // stored with replacement characters
  Preferences::reload();
  EXPECT_EQ(Preferences::getString(awkward), awkward);
  EXPECT_EQ(Preferences::getInt("", 0), INT_MIN);
  EXPECT_EQ(Preferences::getInt("max"), INT_MAX);
  // Each of the two invalid bytes has become U+FFFD, three bytes in UTF-8, so 2 bytes come back as
  // 6.
  EXPECT_EQ(Preferences::getString("not UTF-8"), "\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(PreferencesTest, FailedWriteKeepsThePreviousFileAndTheValueInMemory) {
  Preferences::setString("saves", "a");
  const std::string before = test::readFile(file());
  {
    test::FileSizeLimit diskAlmostFull(1024);
    // The new value exceeds the limit of 1024 bytes, so writing fails; memory takes it all the
    // same, and the two differ until the reload below brings back "a".
    Preferences::setString("saves", std::string(4096, 'b'));
  }
  EXPECT_EQ(log_.count(LogLevel::Error), 1u);
  EXPECT_EQ(test::readFile(file()), before);
  EXPECT_EQ(Preferences::getString("saves"), std::string(4096, 'b'));

  Preferences::reload();
  EXPECT_EQ(Preferences::getString("saves"), "a");
}

struct DamagedFileCase {
  const char* name;
  const char* content;
  // Keys that must survive loading; rows that keep any keep exactly "n", with the value 1.
  std::vector<std::string> keptKeys;
};

// PreferencesTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedPreferencesTest : public PreferencesTest, public testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedPreferencesTest, IsLoggedOnceKeptAsideAndReadAsFarAsPossible) {
  const DamagedFileCase& c = GetParam();
  startWith(c.content);
  EXPECT_EQ(Preferences::keys(), c.keptKeys);
  EXPECT_EQ(Preferences::getInt("n", -1), c.keptKeys.empty() ? -1 : 1);
  // Where "s" occurs, its string is cut off or not valid UTF-8, and such a member is dropped whole
  // instead of being kept in part.
  EXPECT_FALSE(Preferences::hasKey("s"));
  EXPECT_EQ(log_.count(LogLevel::Warning), 1u);
  EXPECT_EQ(test::readFile(keptCopy()), c.content);

  // The next change writes a clean file; the damaged one stays in the copy.
  Preferences::setInt("after", 2);
  // Reloading without a second warning shows that the rewritten file parses cleanly.
  Preferences::reload();
  EXPECT_EQ(Preferences::getInt("after"), 2);
  EXPECT_EQ(test::readFile(keptCopy()), c.content);
  EXPECT_EQ(log_.count(LogLevel::Warning), 1u);
  EXPECT_EQ(log_.count(LogLevel::Error), 0u);
}

// A loadable member needs to be a string or a whole number within int: 2147483648 and -2147483649
// lie one past either end and are dropped, not wrapped. The "n" inside the nested object must not
// replace the outer one.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferencesTest,
    testing::Values(DamagedFileCase{"Empty", "", {}}, DamagedFileCase{"NotJson", "saves=a,b", {}},
                    DamagedFileCase{"Array", R"([{"n": 1}])", {}}, DamagedFileCase{"BareString", R"("n")", {}},
                    DamagedFileCase{"TruncatedKeepsEarlierMembers", R"({"n": 1, "s": "tex)", {"n"}},
                    DamagedFileCase{"TrailingGarbage", R"({"n": 1} x)", {"n"}},
                    DamagedFileCase{
                        "WrongTypes", R"({"f": 1.5, "b": true, "z": null, "o": {"n": 2}, "a": [1], "n": 1})", {"n"}},
                    DamagedFileCase{"OutOfIntRange", R"({"big": 2147483648, "small": -2147483649, "n": 1})", {"n"}},
                    DamagedFileCase{"InvalidUtf8", "{\"n\": 1, \"s\": \"\xff\xfe\"}", {"n"}}),
    [](const testing::TestParamInfo<DamagedFileCase>& info) { return info.param.name; });

TEST_F(PreferencesTest, OversizedFileStartsEmptyAndIsKeptAside) {
  // Well-formed JSON with a string of 2 MiB (2 << 20 = 2097152 characters), so size is the only
  // reason to reject it.
  const std::string huge = "{\"s\": \"" + std::string(2u << 20, 'x') + "\"}";
  startWith(huge);
  EXPECT_TRUE(Preferences::keys().empty());
  EXPECT_EQ(log_.count(LogLevel::Warning), 1u);
  EXPECT_EQ(test::readFile(keptCopy()), huge);
}

TEST_F(PreferencesTest, DamagedFileIsNeverOverwrittenWhileNoCopyCouldBeKept) {
  // A folder occupying the copy's path blocks the copy, whatever the user's permissions.
  std::filesystem::create_directory(keptCopy());  // makes the copy impossible
  startWith("{broken");
  Preferences::setInt("n", 1);
  // Saving is refused while the damaged content has no copy, but the new value stays readable from
  // memory.
  EXPECT_FALSE(Preferences::save());
  EXPECT_EQ(test::readFile(file()), "{broken");
  EXPECT_EQ(Preferences::getInt("n"), 1);
  EXPECT_GE(log_.count(LogLevel::Error), 1u);

  std::filesystem::remove(keptCopy());
  // With the path free again, the same call first keeps the damaged content aside and then writes
  // the values from memory.
  EXPECT_TRUE(Preferences::save());
  EXPECT_EQ(test::readFile(keptCopy()), "{broken");
  Preferences::reload();
  EXPECT_EQ(Preferences::getInt("n"), 1);
}

}  // namespace
}  // namespace gw
