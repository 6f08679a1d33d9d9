// A four-wheel car built and driven in the sandbox through the real executable, by the demo's
// own script (assets/demo/build_car.txt): on the lift, a chassis, wheels on bearings, a steered
// front axle, two motors, a rotator and a seat, wired with the connect tool; the lift taken
// away and the player seated. The driving follows the script here, by keys or a controller's
// stick, and every check reads the report of a run that stops at the moment in question (the
// fixed clock replays each run).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "engine/serialization/json_document.h"
#include "tests/e2e/run_gridwright.h"

namespace gw::e2e {
namespace {

constexpr int kFramesPerSecond = 60;  // the headless fixed clock
constexpr int kSettle = 20;           // frames after sitting down before any control

// Each run starts with a fresh data folder: the first-run controls card is dismissed first.
std::string demoScript() {
  std::ifstream in(GW_SOURCE_DIR "/assets/demo/build_car.txt");
  std::stringstream text;
  text << "1 click ui ControlsOverlayOk\n" << in.rdbuf();
  return text.str();
}

// The same script with its lines from frame `from` on played `frames` later: a leading wait.
std::string startedLater(const std::string& script, int from, int frames) {
  std::istringstream lines(script);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    std::size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    const int frame = digits ? std::stoi(line.substr(0, digits)) : 0;
    out += (frame >= from ? std::to_string(frame + frames) + line.substr(digits) : line) + "\n";
  }
  return out;
}

int lastFrame(const std::string& script) {
  int last = 0;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front()))) last = std::stoi(line);
  return last;
}

// The build without its flips of the left wheels' bearings: the aims stay, the taps go.
std::string withoutLeftFlip(const std::string& script) {
  std::istringstream lines(script);
  std::string out;
  bool inFlipStep = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind('#', 0) == 0) inFlipStep = line.find("flip their bearings") != std::string::npos;
    if (inFlipStep && line.find("tap key R") != std::string::npos) continue;
    out += line + "\n";
  }
  return out;
}

// `driving` follows the build with "+N" frames; the run stops `frames` after the build.
JsonDocument play(const std::string& name, const std::string& build, const std::string& driving, int frames) {
  const std::filesystem::path script = workFolder(name + "_script") / "script.txt";
  std::filesystem::create_directories(script.parent_path());
  std::ofstream(script) << build << driving;
  const std::filesystem::path report = workFile(name, "report.json");
  const RunResult run =
      runGridwright(name, {"--headless", "--scene", "Sandbox", "--seed", "3", "--frames",
                           std::to_string(lastFrame(build) + frames), "--input-script", script.string(), "--report",
                           report.string(), "--data-dir", workFile(name, "data").string()});
  EXPECT_EQ(run.exitCode, 0) << (run.stderrLines.empty() ? "" : run.stderrLines.back());
  std::ifstream in(report);
  return JsonDocument::parse(in, nullptr, false);
}

struct Planar {
  double x = 0, z = 0;
};

// The car as the report shows it: its construction (the chassis is the root every other group
// hangs from) and the chassis group's tilt.
struct Car {
  Planar position;
  double yaw = 0;
  double upY = 0;
  double speed = 0;  // the chassis's, across the ground
  std::size_t groups = 0;

  // The chassis rows were built along its -x axis: that is where it drives.
  Planar forward() const {
    const double a = yaw * std::numbers::pi / 180;
    return {-std::cos(a), std::sin(a)};
  }
  double along(const Car& later, Planar direction) const {
    return (later.position.x - position.x) * direction.x + (later.position.z - position.z) * direction.z;
  }
};

Car carIn(const JsonDocument& report) {
  Car car;
  const JsonDocument& machines = report["constructions"]["machines"];
  if (machines.size() != 1) {
    ADD_FAILURE() << "one construction expected: " << machines.dump();
    return car;
  }
  const JsonDocument& machine = machines[0];
  car.position = {machine["position"][0].get<double>(), machine["position"][2].get<double>()};
  car.yaw = machine["yaw"].get<double>();
  car.groups = machine["groups"].size();
  for (const JsonDocument& group : report["constructions"]["groups"])
    if (group["key"] == machine["root"]) {
      car.upY = group["up"][1].get<double>();
      car.speed = std::hypot(group["velocity"][0].get<double>(), group["velocity"][2].get<double>());
    }
  return car;
}

// Signed, in (-180, 180]: positive turns right, as seen from above.
double turned(const Car& from, const Car& to) {
  double d = std::fmod(to.yaw - from.yaw, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Every wheel and the axle stay by the chassis: nothing flew apart.
void expectInOnePiece(const JsonDocument& report, const Car& car) {
  for (const JsonDocument& group : report["constructions"]["groups"]) {
    const double dx = group["position"][0].get<double>() - car.position.x;
    const double dz = group["position"][2].get<double>() - car.position.z;
    EXPECT_LT(std::hypot(dx, dz), 2.0) << group.dump();
    EXPECT_LT(std::fabs(group["velocity"][1].get<double>()), 1.0) << "no group bounces: " << group.dump();
  }
}

std::string hold(const std::string& key, int frames) {
  return "+" + std::to_string(kSettle) + " press key " + key + "\n+" + std::to_string(frames) + " release key " + key +
         "\n";
}

// Wired in full (the seat to both motors and the rotator, each motor to its two wheels, the
// rotator to the steered axle: eight links), off the lift, with the player in the seat.
void expectWiredCarWithThePlayerSeated(const JsonDocument& seated) {
  ASSERT_FALSE(seated.is_discarded());
  EXPECT_EQ(seated["mode"], "inSeat");
  const JsonDocument& c = seated["constructions"];
  ASSERT_EQ(c["seats"].size(), 1u);
  EXPECT_EQ(c["seats"][0]["outputs"], JsonDocument::array({"BlockMotor", "BlockMotor", "BlockRotator"}));
  int motorDriven = 0, rotatorDriven = 0, flipped = 0;
  for (const JsonDocument& bearing : c["bearings"]) {
    motorDriven += bearing["mode"] == "motor";
    rotatorDriven += bearing["mode"] == "rotator";
    flipped += bearing["inverse"] == true;
    EXPECT_NE(bearing["angle"], nullptr) << "every bearing carries its wheel or axle";
  }
  EXPECT_EQ(motorDriven, 4) << "four wheels";
  EXPECT_EQ(rotatorDriven, 1) << "the steered axle";
  EXPECT_EQ(flipped, 3) << "the two left wheels and the axle";
  const Car car = carIn(seated);
  EXPECT_EQ(car.groups, 6u) << "chassis, axle and four wheels";
  EXPECT_GT(car.upY, 0.99) << "on its wheels";
  for (const JsonDocument& group : c["groups"]) {
    EXPECT_EQ(group["kinematic"], false) << "off the lift, every group is free: " << group.dump();
    EXPECT_EQ(group["grounded"], false);
  }
}

class CarE2e : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    build_ = demoScript();
    ASSERT_GT(lastFrame(build_), 0) << "the demo script is missing or empty";
    seated_ = play("car_seated", build_, "", kSettle);
  }
  static inline std::string build_;
  static inline JsonDocument seated_;
};

TEST_F(CarE2e, TheScriptBuildsAWiredCarOnTheGroundAndSeatsThePlayer) { expectWiredCarWithThePlayerSeated(seated_); }

// Physics steps and frames fall differently a few frames on; the script builds the car all the
// same. Six frames hold five steps, so these are all the ways they can fall.
TEST_F(CarE2e, TheScriptBuildsTheSameCarWhenItStartsAFewFramesLater) {
  constexpr int kFirstBuildFrame = 2;  // after the controls card's click
  for (int later = 1; later <= 5; ++later) {
    SCOPED_TRACE("started " + std::to_string(later) + " frames later");
    expectWiredCarWithThePlayerSeated(
        play("car_later_" + std::to_string(later), startedLater(build_, kFirstBuildFrame, later), "", kSettle));
  }
}

TEST_F(CarE2e, HoldingForwardDrivesTenSecondsStraightAndLettingGoCoasts) {
  const Car start = carIn(seated_);
  const int tenSeconds = 10 * kFramesPerSecond;
  const JsonDocument driven = play("car_driven", build_, hold("W", tenSeconds), kSettle + tenSeconds);
  const Car car = carIn(driven);
  EXPECT_GE(start.along(car, start.forward()), 5.0) << "at least 5 m forward in 10 s";
  EXPECT_LT(std::fabs(turned(start, car)), 10.0) << "straight on";
  EXPECT_GT(car.upY, 0.95) << "upright, no wobble";
  expectInOnePiece(driven, car);
  for (const JsonDocument& bearing : driven["constructions"]["bearings"]) {
    if (bearing["mode"] == "motor") {
      EXPECT_GT(bearing["power"].get<double>(), 0) << bearing.dump();
      EXPECT_NE(bearing["driveSpeed"].get<double>(), 0) << bearing.dump();
    }
  }

  const int coast = 3 * kFramesPerSecond;
  const JsonDocument coasted = play("car_coasted", build_, hold("W", tenSeconds), kSettle + tenSeconds + coast);
  const Car later = carIn(coasted);
  for (const JsonDocument& bearing : coasted["constructions"]["bearings"]) {
    EXPECT_EQ(bearing["driveSpeed"], 0.0) << "the drive stops: " << bearing.dump();
  }
  EXPECT_GT(later.speed, 0.5 * car.speed) << "rolling on";
  EXPECT_GT(start.along(later, start.forward()), start.along(car, start.forward())) << "the wheels coast on";
  EXPECT_GT(later.upY, 0.95);
}

// "Use" in the seat, or the seat panel's own button for a touch player, stands the player up on
// the ground beside the car, not on its roof, and the car, its wheels let go, stays where it was
// parked.
TEST_F(CarE2e, LeavingTheSeatStandsThePlayerBesideTheCarWhichStaysParked) {
  const Car parked = carIn(seated_);
  const int tenSeconds = 10 * kFramesPerSecond;
  for (const char* standUp : {"tap key E", "click ui StandUp"}) {
    SCOPED_TRACE(standUp);
    const JsonDocument left =
        play("car_left", build_, "+" + std::to_string(kSettle) + " " + standUp + "\n", kSettle + tenSeconds);
    ASSERT_FALSE(left.is_discarded());
    EXPECT_EQ(left["mode"], "Normal");
    const Car later = carIn(left);
    const JsonDocument& player = left["player"]["position"];
    EXPECT_LT(player[1].get<double>(), 0.05) << "on the ground: " << player.dump();
    const double apart =
        std::hypot(player[0].get<double>() - later.position.x, player[2].get<double>() - later.position.z);
    EXPECT_GT(apart, 0.8) << "beside the car";
    EXPECT_LT(apart, 3.0) << "beside the car";
    EXPECT_LT(std::hypot(later.position.x - parked.position.x, later.position.z - parked.position.z), 0.1)
        << "the car stays parked";
    EXPECT_GT(later.upY, 0.99);
  }
}

TEST_F(CarE2e, TheRotatorControlTurnsTheFrontAxleAndTheCarWithIt) {
  const Car start = carIn(seated_);
  const int threeSeconds = 3 * kFramesPerSecond;
  const std::string driving = "+" + std::to_string(kSettle) + " press key W\n+0 press key D\n+" +
                              std::to_string(threeSeconds) + " release key W\n+0 release key D\n";
  const JsonDocument steered = play("car_steered", build_, driving, kSettle + threeSeconds);
  const Car car = carIn(steered);
  EXPECT_GT(turned(start, car), 20.0) << "the right control turns it right";
  EXPECT_GT(car.upY, 0.95);
  expectInOnePiece(steered, car);
  for (const JsonDocument& bearing : steered["constructions"]["bearings"]) {
    if (bearing["mode"] == "rotator") {
      EXPECT_NEAR(std::fabs(bearing["angle"].get<double>()), 45, 10) << "half the swing";
    }
  }
}

// A controller's left stick through SDL's virtual pad and the bindings: up drives the motors,
// right steers the rotator, as W and D do.
TEST_F(CarE2e, TheLeftStickDrivesTheCarAndSteersIt) {
  const Car start = carIn(seated_);
  const int threeSeconds = 3 * kFramesPerSecond;
  const std::string driving = "+" + std::to_string(kSettle) + " axis gamepad LeftY 1\n+0 axis gamepad LeftX 1\n+" +
                              std::to_string(threeSeconds) + " axis gamepad LeftY 0\n+0 axis gamepad LeftX 0\n";
  const JsonDocument steered = play("car_stick", build_, driving, kSettle + threeSeconds);
  const Car car = carIn(steered);
  EXPECT_GT(start.along(car, start.forward()), 1.0) << "forward";
  EXPECT_GT(turned(start, car), 20.0) << "and to the right";
  EXPECT_GT(car.upY, 0.95);
  expectInOnePiece(steered, car);
}

TEST_F(CarE2e, WithoutTheLeftWheelsFlippedTheWheelsFightAndTheCarGoesNowhere) {
  const std::string build = withoutLeftFlip(build_);
  const int tenSeconds = 10 * kFramesPerSecond;
  const JsonDocument seated = play("car_unflipped_seated", build, "", kSettle);
  const JsonDocument driven = play("car_unflipped", build, hold("W", tenSeconds), kSettle + tenSeconds);
  int flipped = 0;
  for (const JsonDocument& bearing : driven["constructions"]["bearings"]) flipped += bearing["inverse"] == true;
  EXPECT_EQ(flipped, 1) << "only the axle";
  const Car start = carIn(seated), car = carIn(driven);
  EXPECT_LT(start.along(car, start.forward()), 2.0) << "left and right wheels turn against each other";
}

}  // namespace
}  // namespace gw::e2e
