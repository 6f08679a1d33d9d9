// The guided first car through the real executable: the main menu's Guided build opens the
// sandbox with the guide's hints, the demo's own script (assets/demo/build_car.txt) builds the car
// and a held W drives it, and the report's guide section shows the step at hand. Each step moves
// on only once the game shows it done; Skip passes a step, End stops the guide, and a guide once
// done stays done across a restart.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/serialization/json_document.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

// Frames of the run, from the main menu: the guided build is chosen, the sandbox's first-run
// controls card dismissed, then the build script plays this many frames later than it would in
// the sandbox on its own (a multiple of six: the same physics steps fall in its frames).
constexpr const char* kIntoTheGuide = "5 click ui GuidedBuild\n15 click ui ControlsOverlayOk\n";
constexpr int kBuildLater = 18;
constexpr int kSeatedAt = 1640;  // the build script's frames: the player sits down at 1635
constexpr int kDriveFrames = 600;

std::string buildScript() {
  std::ifstream in(GW_SOURCE_DIR "/assets/demo/build_car.txt");
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    out +=
        (digits ? std::to_string(std::stoi(line.substr(0, digits)) + kBuildLater) + line.substr(digits) : line) + "\n";
  }
  return out;
}

// After the build, W held: the car drives off.
std::string driveScript() {
  return std::to_string(kSeatedAt + kBuildLater + 20) + " press key W\n+" + std::to_string(kDriveFrames) +
         " release key W\n";
}

struct GuidedRun {
  RunResult run;
  JsonDocument report;
};

// A run of `frames` frames from the main menu, in `data` (kept between runs: a restart).
GuidedRun play(const std::string& name, const std::string& script, int frames, const std::filesystem::path& data) {
  const std::filesystem::path file = writeScript(name, script);
  const std::filesystem::path report = workFile(name, "report.json");
  GuidedRun out;
  out.run = runGridwright(name, {"--headless", "--seed", "3", "--frames", std::to_string(frames), "--input-script",
                                 file.string(), "--report", report.string(), "--data-dir", data.string()});
  EXPECT_EQ(out.run.exitCode, 0) << lastLine(out.run);
  std::ifstream in(report);
  out.report = JsonDocument::parse(in, nullptr, false);
  EXPECT_FALSE(out.report.is_discarded()) << "no report";
  return out;
}

GuidedRun playFresh(const std::string& name, const std::string& script, int frames) {
  const std::filesystem::path data = workFolder(name + "_data");
  std::filesystem::remove_all(data);
  return play(name, script, frames, data);
}

JsonDocument stepOf(const GuidedRun& r) { return r.report.is_discarded() ? JsonDocument() : r.report["guide"]["step"]; }

// The step at hand just before and just after the script line that completes the one before it
// (frames of the build script): nothing else moves the guide on.
struct Checkpoint {
  const char* step;
  int frame;
  friend void PrintTo(const Checkpoint& c, std::ostream* os) { *os << c.step << " at " << c.frame; }
};

class GuideStepE2e : public ::testing::TestWithParam<Checkpoint> {};

TEST_P(GuideStepE2e, ShowsTheStepUntilTheGameShowsItDone) {
  const Checkpoint c = GetParam();
  const GuidedRun r = playFresh(std::string("guide_at_") + std::to_string(c.frame),
                                kIntoTheGuide + buildScript() + driveScript(), c.frame + kBuildLater);
  EXPECT_EQ(stepOf(r), c.step) << r.report["constructions"].dump();
  EXPECT_EQ(r.report["guide"]["done"], false);
}

INSTANTIATE_TEST_SUITE_P(Build, GuideStepE2e,
                         ::testing::Values(
                             // Slot 2 is chosen first and becomes the lift: no cube in hand until key 1 at 46.
                             Checkpoint{"takeCube", 45}, Checkpoint{"buildChassis", 48},
                             // The fourth cube on the lift goes on at 114.
                             Checkpoint{"buildChassis", 112}, Checkpoint{"addWheels", 118},
                             // The second bearing carries the front axle from 613; the seat and the motor stand
                             // there already, so their steps pass at once.
                             Checkpoint{"addWheels", 611}, Checkpoint{"connect", 616},
                             // Wired by 1300; the lift goes at 1523 and the player sits down at 1635.
                             Checkpoint{"removeLift", 1520}, Checkpoint{"sitDown", 1527}, Checkpoint{"sitDown", 1633},
                             Checkpoint{"drive", kSeatedAt + 20}),
                         [](const ::testing::TestParamInfo<Checkpoint>& info) {
                           return std::string(info.param.step) + "At" + std::to_string(info.param.frame);
                         });

std::vector<std::string> guideLines(const RunResult& run) {
  std::vector<std::string> lines;
  for (const std::string& line : run.stderrLines)
    if (line.find("Guide") != std::string::npos) lines.push_back(line.substr(line.find("Guide")));
  return lines;
}

TEST(GuideE2e, BuildingAndDrivingTheCarWalksThroughEveryStepInOrderAndDoneIsRemembered) {
  const std::filesystem::path data = workFolder("guide_whole_data");
  std::filesystem::remove_all(data);
  const GuidedRun r = play("guide_whole", kIntoTheGuide + buildScript() + driveScript(),
                           kSeatedAt + kBuildLater + 20 + kDriveFrames, data);
  EXPECT_EQ(stepOf(r), "finished");
  EXPECT_EQ(r.report["guide"]["done"], true);
  EXPECT_EQ(guideLines(r.run),
            (std::vector<std::string>{"Guide started", "Guide step 1 of 9: takeCube", "Guide step 2 of 9: buildChassis",
                                      "Guide step 3 of 9: addWheels", "Guide step 4 of 9: addSeat",
                                      "Guide step 5 of 9: addMotor", "Guide step 6 of 9: connect",
                                      "Guide step 7 of 9: removeLift", "Guide step 8 of 9: sitDown",
                                      "Guide step 9 of 9: drive", "Guide finished"}));

  // A restart: the guide is done, Play brings no hints, and the menu still offers them.
  const GuidedRun restarted = play("guide_whole_restart", "5 click ui Play\n", 20, data);
  EXPECT_EQ(restarted.report["guide"], (JsonDocument{{"step", nullptr}, {"done", true}}));
  const GuidedRun again = play("guide_whole_again", "5 click ui GuidedBuild\n", 20, data);
  EXPECT_EQ(stepOf(again), "takeCube");
}

TEST(GuideE2e, SkipPassesOneStepEachAndEndStopsTheGuideForGood) {
  const std::string skipThree =
      std::string(kIntoTheGuide) + "25 click ui GuideSkip\n35 click ui GuideSkip\n" + "45 click ui GuideSkip\n";
  const GuidedRun skipped = playFresh("guide_skipped", skipThree, 60);
  EXPECT_EQ(stepOf(skipped), "addSeat") << "nothing built, three steps skipped";
  EXPECT_EQ(skipped.report["guide"]["done"], false);
  EXPECT_TRUE(skipped.run.stderrContains("Guide: skipped buildChassis"));

  const std::filesystem::path data = workFolder("guide_ended_data");
  std::filesystem::remove_all(data);
  const GuidedRun ended = play("guide_ended", skipThree + "55 click ui GuideEnd\n", 60, data);
  EXPECT_EQ(ended.report["guide"], (JsonDocument{{"step", nullptr}, {"done", true}}));
  EXPECT_TRUE(ended.run.stderrContains("Guide ended at addSeat"));
  const GuidedRun restarted = play("guide_ended_restart", "1 axis MoveH 0\n", 5, data);
  EXPECT_EQ(restarted.report["guide"], (JsonDocument{{"step", nullptr}, {"done", true}}));
}

// With no lift standing, taking it away is done already: from the connect tool's step one Skip
// leads to sitting down, and two more to the last page, whose OK closes the guide.
TEST(GuideE2e, SkippedToItsEndTheGuideIsDoneAndItsOkClosesIt) {
  std::string skipAll = kIntoTheGuide;
  for (int i = 0; i < 8; ++i) skipAll += std::to_string(25 + 10 * i) + " click ui GuideSkip\n";
  const GuidedRun finished = playFresh("guide_skipped_all", skipAll, 120);
  EXPECT_EQ(stepOf(finished), "finished");
  EXPECT_EQ(finished.report["guide"]["done"], true);
  EXPECT_FALSE(finished.run.stderrContains("Guide: skipped removeLift"));

  const GuidedRun closed = playFresh("guide_closed", skipAll + "120 click ui GuideEnd\n", 130);
  EXPECT_EQ(closed.report["guide"], (JsonDocument{{"step", nullptr}, {"done", true}}));
}

}  // namespace
}  // namespace gw::e2e
