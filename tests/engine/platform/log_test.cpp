/*
 * Checks the process-wide log through two kinds of outlet: LogCapture objects, which collect
 * entries while they live, and the real outputs, stderr and an optional file. The stderr switch
 * and the log file are global state, so tests that redirect them put them back before they compare
 * what was written. File tests work in a temporary folder and compare exact bytes, which also
 * checks the level prefix and the line ending.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/engine/platform/platform_test_support.h"

namespace gw {
namespace {

TEST(LogCaptureTest, RecordsLevelsAndMessagesInOrder) {
  LogCapture capture;
  logInfo("connect ok");
  logWarning("ath fail");
  logError("failed to load: a");
  // The braces must come through untouched: the message is stored as given, not treated as a
  // format.
  logWrite(LogLevel::Warning, "Key {0} already exist");

  const std::vector<LogEntry> expected = {{LogLevel::Info, "connect ok"},
                                          {LogLevel::Warning, "ath fail"},
                                          {LogLevel::Error, "failed to load: a"},
                                          {LogLevel::Warning, "Key {0} already exist"}};
  EXPECT_EQ(capture.entries(), expected);
  EXPECT_EQ(capture.count(LogLevel::Info), 1u);
  EXPECT_EQ(capture.count(LogLevel::Warning), 2u);
  EXPECT_EQ(capture.count(LogLevel::Error), 1u);
  // "to load" sits in the middle of "failed to load: a", so contains has to match substrings, not
  // whole messages.
  EXPECT_TRUE(capture.contains("to load"));
  EXPECT_FALSE(capture.contains("Load OK"));

  capture.clear();
  EXPECT_TRUE(capture.entries().empty());
  // clear drops the stored entries but leaves the capture listening, so this one is counted again
  // from zero.
  logInfo("after clear");
  EXPECT_EQ(capture.entries().size(), 1u);
}

TEST(LogCaptureTest, NestedCapturesAllRecordAndStopWhenGone) {
  LogCapture outer;
  logInfo("before");
  {
    LogCapture inner;
    logInfo("during");
    EXPECT_FALSE(inner.contains("before"));
    EXPECT_TRUE(inner.contains("during"));
  }
  logInfo("after");
  // The outer capture holds before, during and after: the inner one neither takes entries away
  // from it nor stops it when destroyed.
  EXPECT_EQ(outer.entries().size(), 3u);
}

TEST(LogTest, StderrLinesCarryTheLevelPrefixAndCanBeSilenced) {
  testing::internal::CaptureStderr();
  logInfo("one");
  logWarning("two");
  logError("three");
  setLogToStderr(false);
  logError("hidden");
  setLogToStderr(true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] one\n[warning] two\n[error] three\n");
}

TEST(LogTest, LogFileIsAppendedToAndKeepsEarlierContent) {
  test::TemporaryDirectory folder;
  const auto file = folder.path() / "gridwright.log";
  test::writeFile(file, "[info] earlier run\n");

  setLogToStderr(false);
  ASSERT_TRUE(setLogFile(file));
  logWarning("Save OK - a");
  // An empty path detaches the file, so the next line must not reach it.
  setLogFile({});
  logInfo("not in the file");
  setLogToStderr(true);

  EXPECT_EQ(test::readFile(file), "[info] earlier run\n[warning] Save OK - a\n");
}

TEST(LogTest, EachRunStartsAFreshLogAndKeepsOnlyTheLastFewRuns) {
  test::TemporaryDirectory folder;
  const auto file = folder.path() / "gridwright.log";
  setLogToStderr(false);
  for (int run = 1; run <= 5; ++run) {
    // Keeping 3 old runs, the fifth start leaves run 5 in the plain file and runs 4, 3 and 2 in
    // .1, .2 and .3, four files together.
    ASSERT_TRUE(startRunLog(file, 3));
    logInfo("run " + std::to_string(run));
  }
  setLogFile({});
  setLogToStderr(true);

  EXPECT_EQ(test::readFile(file), "[info] run 5\n");
  EXPECT_EQ(test::readFile(folder.path() / "gridwright.log.1"), "[info] run 4\n");
  EXPECT_EQ(test::readFile(folder.path() / "gridwright.log.3"), "[info] run 2\n");
  EXPECT_EQ(test::countEntries(folder.path()), 4u) << "run 1 is gone";
}

TEST(LogTest, UnopenableLogFileIsReportedOnceAndLoggingGoesOn) {
  test::TemporaryDirectory folder;
  const auto notAFolder = folder.path() / "plain-file";
  test::writeFile(notAFolder, "");

  LogCapture capture;
  testing::internal::CaptureStderr();
  // The parent of this path is a regular file, so opening fails even for root.
  EXPECT_FALSE(setLogFile(notAFolder / "gridwright.log"));
  logInfo("still logging");
  logInfo("and again");
  const std::string stderrText = testing::internal::GetCapturedStderr();
  setLogFile({});

  EXPECT_EQ(capture.count(LogLevel::Info), 2u);
  const std::string report = "cannot open log file " + (notAFolder / "gridwright.log").string();
  const auto first = stderrText.find(report);
  ASSERT_NE(first, std::string::npos) << stderrText;
  // Searching on from first + 1 would find a second report, for instance one repeated by either of
  // the two later log calls.
  EXPECT_EQ(stderrText.find(report, first + 1), std::string::npos) << stderrText;
  EXPECT_NE(stderrText.find("[info] and again\n"), std::string::npos);
}

TEST(LogTest, ALogFileThatIsAFifoIsRefusedInsteadOfWaitedOn) {
  test::TemporaryDirectory folder;
  const auto fifo = folder.path() / "gridwright.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  // Opening a FIFO for writing normally blocks until a reader appears, so without the refusal this
  // call would hang.
  EXPECT_FALSE(startRunLog(fifo, 2));
  const std::string stderrText = testing::internal::GetCapturedStderr();
  EXPECT_NE(stderrText.find("cannot open log file " + fifo.string() + ": it is a FIFO"), std::string::npos)
      << stderrText;
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
}  // namespace gw
