/*
 * Puts a small script named xdg-open on PATH and checks what openUrl hands it, what it refuses and
 * what it logs. The script leaves its arguments in a file next to itself, which the test then
 * waits for.
 */
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/platform/log.h"
#include "tests/engine/platform/platform_test_support.h"

namespace gw {
namespace {

class OpenUrlTest : public testing::Test {
 protected:
  void SetUp() override { setLogToStderr(false); }
  void TearDown() override { setLogToStderr(true); }

  // An xdg-open stand-in that records its arguments, one per line, then exits.
  void installFakeXdgOpen() {
    // The script writes to a second name and renames it when complete, so a reader that sees the
    // record never finds it half written.
    const auto fake = folder_.path() / "xdg-open";
    test::writeFile(fake,
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                    "mv \"$0.args.tmp\" \"$0.args\"\n");
    ::chmod(fake.c_str(), 0755);
  }
  // The child runs on its own; wait (bounded) for it to have left its record.
  std::string recordedArguments() const {
    // Waits at most 500 times 10 ms, about 5 seconds; if no record appears, the result is an empty
    // string.
    const auto record = folder_.path() / "xdg-open.args";
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return test::readFile(record);
  }

  test::TemporaryDirectory folder_;
  LogCapture log_;
};

TEST_F(OpenUrlTest, RefusesLinksThatCouldBeReadAsOptionsOrHoldControlCharacters) {
  // PATH holds only the test folder, so a real xdg-open cannot be picked up.
  test::ScopedEnvironmentVariable path("PATH", folder_.path().string());
  installFakeXdgOpen();
  for (const char* url : {"", "-", "--help", "https://a.org/\nrm", "https://a.org/\x1b[2J", "https://a.org/\x7f"}) {
    log_.clear();
    EXPECT_FALSE(openUrl(url)) << url;
    EXPECT_EQ(log_.count(LogLevel::Warning), 1u) << url;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "xdg-open.args"));
}

TEST_F(OpenUrlTest, PassesTheLinkAsOneArgumentWithoutAShell) {
  // The test folder comes first so that its script wins; the system folders are there for the mv
  // that the script calls.
  test::ScopedEnvironmentVariable path("PATH", folder_.path().string() + ":/usr/bin:/bin");
  installFakeXdgOpen();
  // A shell would split this at the space and semicolon and run the substitutions; it has to
  // arrive as one unchanged line.
  const std::string url = "https://example.org/help?q=a b;touch pwned&x=$(id)|`id`";
  EXPECT_TRUE(openUrl(url));
  EXPECT_EQ(recordedArguments(), url + "\n");
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(OpenUrlTest, MissingXdgOpenIsLoggedAndReportsFailure) {
  test::ScopedEnvironmentVariable path("PATH", folder_.path().string());
  EXPECT_FALSE(openUrl("https://example.org/help"));
  EXPECT_EQ(log_.count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log_.contains("xdg-open"));
}

}  // namespace
}  // namespace gw
