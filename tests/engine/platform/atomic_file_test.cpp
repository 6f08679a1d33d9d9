#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/log.h"
#include "tests/engine/platform/platform_test_support.h"

namespace gw {
namespace {

class AtomicFileTest : public testing::Test {
 protected:
  void SetUp() override { setLogToStderr(false); }
  void TearDown() override { setLogToStderr(true); }

  test::TemporaryDirectory folder_;
  LogCapture log_;
};

TEST_F(AtomicFileTest, WritesAndReplacesLeavingNoTemporaryFiles) {
  const auto file = folder_.path() / "save.json";
  ASSERT_TRUE(writeFileAtomically(file, "first"));
  ASSERT_TRUE(writeFileAtomically(file, "second, longer"));
  ASSERT_TRUE(writeFileAtomically(file, ""));
  EXPECT_EQ(test::readFile(file), "");
  EXPECT_EQ(test::countEntries(folder_.path()), 1u);
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(AtomicFileTest, FailedWriteKeepsThePreviousFileAndNamesFileAndReason) {
  const auto file = folder_.path() / "save.json";
  ASSERT_TRUE(writeFileAtomically(file, "good"));
  {
    test::FileSizeLimit diskAlmostFull(1024);
    EXPECT_FALSE(writeFileAtomically(file, std::string(4096, 'x')));
  }
  EXPECT_EQ(test::readFile(file), "good");
  EXPECT_EQ(test::countEntries(folder_.path()), 1u);
  ASSERT_EQ(log_.count(LogLevel::Error), 1u);
  EXPECT_TRUE(log_.contains(file.string()));
  EXPECT_TRUE(log_.contains("File too large"));
}

TEST_F(AtomicFileTest, UnwritablePlacesFailWithAnError) {
  test::writeFile(folder_.path() / "plain-file", "");
  std::filesystem::create_directory(folder_.path() / "a-folder");
  struct Case {
    std::filesystem::path target;
    std::string reason;
  };
  const Case cases[] = {
      {folder_.path() / "plain-file" / "save.json", "Not a directory"},
      {folder_.path() / "missing" / "save.json", "No such file or directory"},
      {folder_.path() / "a-folder", "Is a directory"},
  };
  for (const Case& c : cases) {
    log_.clear();
    EXPECT_FALSE(writeFileAtomically(c.target, "content")) << c.target;
    EXPECT_TRUE(log_.contains(c.target.string())) << c.target;
    EXPECT_TRUE(log_.contains(c.reason)) << c.target;
  }
  // The folder holds only what the test made: the failed rename removed its temporary file.
  EXPECT_EQ(test::countEntries(folder_.path()), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path() / "a-folder"));
}

TEST_F(AtomicFileTest, ReadWholeFileHonoursTheSizeLimit) {
  const auto file = folder_.path() / "table.csv";
  test::writeFile(file, "0123456789");
  EXPECT_EQ(readWholeFile(file, 10), "0123456789");
  EXPECT_TRUE(log_.entries().empty());

  EXPECT_EQ(readWholeFile(file, 9), std::nullopt);
  EXPECT_EQ(log_.count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log_.contains(file.string()));
}

TEST_F(AtomicFileTest, ReadWholeFileIsQuietOnlyForAMissingFile) {
  EXPECT_EQ(readWholeFile(folder_.path() / "absent.json", 100), std::nullopt);
  EXPECT_TRUE(log_.entries().empty());

  // A FIFO with no writer would block a plain open for ever.
  const auto fifo = folder_.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(readWholeFile(fifo, 100), std::nullopt);
  EXPECT_EQ(readWholeFile(folder_.path(), 100), std::nullopt);
  EXPECT_EQ(log_.count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace gw
