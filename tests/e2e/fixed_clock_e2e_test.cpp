// --fixed-dt: a drawn run with the same seed and input script gives the same last frame, byte
// for byte, however the real time between its frames went (the demo's cube spins with time).
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/run_gridwright.h"
#include "tests/e2e/shell_run.h"

namespace gw::e2e {
namespace {

TEST(FixedClockE2eTest, TwoDrawnRunsWithTheSameSeedAndScriptGiveTheSameScreenshot) {
  const std::filesystem::path work = freshFolder("fixed_clock");
  const std::filesystem::path script = work / "walk.txt";
  std::ofstream(script) << "5 axis MoveH 1\n20 axis MoveH 0\n25 click 300 500\n";
  std::string shots[2];
  for (int run = 0; run < 2; ++run) {
    const std::string name = "fixed_clock_run" + std::to_string(run);
    const std::filesystem::path shot = workFile(name, "last.png");
    const RunResult result =
        runGridwright(name,
                      {"--fixed-dt", "--frames", "40", "--seed", "11", "--input-script", script.string(),
                       "--screenshot", shot.string(), "--data-dir", workFile(name, "data").string()},
                      "env SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(result.exitCode, 0) << (result.stderrLines.empty() ? "" : result.stderrLines.back());
    shots[run] = readText(shot);
  }
  ASSERT_FALSE(shots[0].empty());
  EXPECT_TRUE(shots[0] == shots[1]) << "the two screenshots differ";
}

}  // namespace
}  // namespace gw::e2e
