// The demo's car (assets/demo/build_car.txt) cut and put back through the real executable: once
// the lift is gone, the upper middle chassis block is taken out, the pieces fall for two seconds,
// and Ctrl+Z puts it back. Then the player sits and drives as in the demo; the car must go as
// far as the car nobody touched, and straight.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/serialization/json_document.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

constexpr int kMeddleFrames = 200;  // room for the cut and the undo, cut or not
constexpr const char* kSitStep = "# empty hands: sit down in the seat";

// From where the demo stands once the lift is gone: turn to the top of the middle block, take it
// out, let the pieces fall, undo, and turn back.
constexpr const char* kCutAndUndo =
    "+0 axis CamY -47.98\n+1 axis CamY 0\n+5 axis CamX 1.87\n+1 axis CamX 0\n+5 tap mouse Right\n"
    "+120 press key LeftControl\n+1 tap key Z\n+1 release key LeftControl\n"
    "+50 axis CamY 47.98\n+1 axis CamY 0\n+5 axis CamX -1.87\n+1 axis CamX 0\n";

// Every line that plays on a frame of its own, moved `by` frames later.
std::string delayed(const std::string& script, int by) {
  std::istringstream lines(script);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front()))) {
      std::size_t digits = 0;
      const int frame = std::stoi(line, &digits);
      line = std::to_string(frame + by) + line.substr(digits);
    }
    out += line + "\n";
  }
  return out;
}

int frameOfStep(const std::string& script, const std::string& step) {
  std::istringstream lines(script.substr(script.find(step)));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front()))) return std::stoi(line);
  return 0;
}

// The demo with the sitting down and all after it `kMeddleFrames` later, and `meddle` played
// in the gap, from the frame the demo would have sat down on; the player is seated at the end.
std::string demoWith(const std::string& meddle) {
  std::ifstream in(GW_SOURCE_DIR "/assets/demo/build_car.txt");
  std::stringstream text;
  text << in.rdbuf();
  const std::string demo = text.str();
  const std::size_t sit = demo.find(kSitStep);
  if (sit == std::string::npos) return {};
  const int gap = frameOfStep(demo, kSitStep) - 1;
  return "1 click ui ControlsOverlayOk\n" + demo.substr(0, sit) + std::to_string(gap) + " axis CamY 0\n" + meddle +
         delayed(demo.substr(sit), kMeddleFrames);
}

struct Chassis {
  double x = 0, z = 0, yaw = 0;
  std::size_t groups = 0;
};

// The construction's root group 20 frames after the script's last line, or, when `driving`, once
// W has been held from then on for that many frames.
Chassis chassisAfter(const std::string& name, const std::string& script, int driving) {
  int last = 0;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front()))) last = std::stoi(line);
  const std::string drive = driving ? "+20 press key W\n+" + std::to_string(driving) + " release key W\n" : "";
  const std::filesystem::path scriptFile = workFolder(name + "_script") / "script.txt";
  std::filesystem::create_directories(scriptFile.parent_path());
  std::ofstream(scriptFile) << script << drive;
  const std::filesystem::path report = workFile(name, "report.json");
  const RunResult run =
      runGridwright(name, {"--headless", "--scene", "Sandbox", "--seed", "3", "--frames",
                           std::to_string(last + 20 + driving), "--input-script", scriptFile.string(), "--report",
                           report.string(), "--data-dir", workFile(name, "data").string()});
  EXPECT_EQ(run.exitCode, 0) << (run.stderrLines.empty() ? "" : run.stderrLines.back());
  std::ifstream in(report);
  const JsonDocument r = JsonDocument::parse(in, nullptr, false);
  Chassis chassis;
  if (r.is_discarded() || r["constructions"]["machines"].size() != 1) {
    ADD_FAILURE() << name << ": one construction expected";
    return chassis;
  }
  EXPECT_EQ(r["mode"], "inSeat") << name;
  const JsonDocument& machine = r["constructions"]["machines"][0];
  chassis.groups = machine["groups"].size();
  for (const JsonDocument& group : r["constructions"]["groups"])
    if (group["key"] == machine["root"])
      chassis = {group["position"][0].get<double>(), group["position"][2].get<double>(), group["yaw"].get<double>(),
                 chassis.groups};
  return chassis;
}

struct Drive {
  double distance = 0, turned = 0;
  std::size_t groups = 0;
};

Drive drive(const std::string& name, const std::string& script) {
  constexpr int kTenSeconds = 600;
  const Chassis seated = chassisAfter(name + "_seated", script, 0);
  const Chassis driven = chassisAfter(name + "_driven", script, kTenSeconds);
  const double turned = std::fmod(driven.yaw - seated.yaw + 540.0, 360.0) - 180.0;
  return {std::hypot(driven.x - seated.x, driven.z - seated.z), turned, driven.groups};
}

TEST(CarUndoE2e, ACarCutAndPutBackByUndoDrivesLikeTheCarNobodyTouched) {
  const std::string untouched = demoWith("");
  ASSERT_FALSE(untouched.empty()) << "the demo script has no step that sits the player down";
  const Drive before = drive("car_untouched", untouched);
  const Drive after = drive("car_cut_and_undone", demoWith(kCutAndUndo));
  ASSERT_GT(before.distance, 5.0) << "the untouched car did not drive";
  EXPECT_EQ(after.groups, before.groups) << "the car is not whole again";
  // Wheels pinned off their axles took it 24 % short and 6 degrees off; a car started from another
  // spot on the ground goes a few per cent further or shorter by itself.
  EXPECT_NEAR(after.distance, before.distance, 0.1 * before.distance) << "metres in ten seconds";
  EXPECT_LT(std::fabs(after.turned), 10.0) << "straight on";
}

}  // namespace
}  // namespace gw::e2e
