// SIGINT (Ctrl+C) and SIGTERM end a run cleanly in every mode: the run stops after its frame,
// says so, writes its screenshot and exits with 0, where the signal's default would kill it.
#include <gtest/gtest.h>

#include "tests/e2e/shell_run.h"

namespace gw::e2e {
namespace {

struct StoppedRun {
  const char* name;
  const char* launcher;
  std::vector<std::string> flags;
  const char* signal;
  bool drawsScreenshot;
  friend void PrintTo(const StoppedRun& c, std::ostream* os) { *os << c.name; }
};

class StopSignalE2eTest : public ::testing::TestWithParam<StoppedRun> {};

// The run has no frame limit: it gets the signal once it has logged that it runs.
TEST_P(StopSignalE2eTest, EndsTheRunCleanly) {
  const StoppedRun& c = GetParam();
  const std::filesystem::path work = freshFolder(std::string("stop_") + c.name);
  const std::filesystem::path log = work / "game-stderr.txt", shot = work / "last.png";
  std::string game = std::string(c.launcher) + " " + gridwright() + " --data-dir " + quoted((work / "data").string());
  for (const std::string& flag : c.flags) game += " " + quoted(flag);
  if (c.drawsScreenshot) game += " --screenshot " + quoted(shot.string());
  const std::string script = game + " 2>" + quoted(log.string()) + " & game=$!\n" +
                             "for i in $(seq 600); do grep -q 'Random seed' " + quoted(log.string()) +
                             " && break; sleep 0.1; done\n"
                             "sleep 0.5; kill -" +
                             c.signal +
                             " $game\n"
                             // A run that ignores the signal is killed, so the test fails instead of hanging.
                             "( sleep 30; kill -KILL $game ) 2>/dev/null & watchdog=$!\n"
                             "wait $game; status=$?; kill $watchdog 2>/dev/null; exit $status";
  const ShellResult run = runShell(script, work);
  const std::string said = readText(log);
  EXPECT_EQ(run.exitCode, 0) << said;
  EXPECT_NE(said.find(std::string("Stopped by SIG") + c.signal), std::string::npos) << said;
  if (c.drawsScreenshot) {
    EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, StopSignalE2eTest,
                         ::testing::Values(StoppedRun{"headless_int", "env", {"--headless"}, "INT", false},
                                           StoppedRun{"headless_term", "env", {"--headless"}, "TERM", false},
                                           StoppedRun{"drawn_int", "env SDL_VIDEODRIVER=offscreen", {}, "INT", true},
                                           StoppedRun{"drawn_term", "env SDL_VIDEODRIVER=offscreen", {}, "TERM", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::e2e
