// The shipped demo through the real executable (--demo): in the sandbox it builds, wires and
// drives a car from its scripts in the assets folder, to the end, headless and drawn; and the
// numbered pictures it is shown with (--screenshot-every).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/render/image.h"
#include "engine/serialization/json_document.h"
#include "tests/e2e/run_gridwright.h"
#include "tests/e2e/sandbox_layout.h"

namespace gw::e2e {
namespace {

const char* kOffscreen = "env SDL_VIDEODRIVER=offscreen";
const std::filesystem::path kDemoAssets = std::filesystem::path(GW_SOURCE_DIR) / "assets" / "demo";

// The last frame of a shipped demo script, counted from its own start.
std::int64_t lastFrameOf(const char* file) {
  std::ifstream in(kDemoAssets / file);
  std::stringstream text;
  text << in.rdbuf();
  const InputScriptParse parsed = parseInputScript(text.str());
  EXPECT_TRUE(parsed.errors.empty()) << file << " line " << parsed.errors.front().line << ": "
                                     << parsed.errors.front().message;
  return parsed.script.events.empty() ? 0 : parsed.script.events.back().frame;
}

// The frame a first run of the demo has the player seated in the finished car: the controls
// card's script, then the build's, each part starting the frame after the one before.
int seatedFrame() { return static_cast<int>(lastFrameOf("dismiss_controls_card.txt") + lastFrameOf("build_car.txt")); }

struct DemoRun {
  RunResult run;
  JsonDocument report;
};

DemoRun playDemo(const std::string& name, std::vector<std::string> extra = {}, const std::string& launcher = "",
                 const std::filesystem::path& data = {}) {
  const std::filesystem::path reportFile = workFile(name, "report.json");
  std::vector<std::string> arguments{"--demo", "--report", reportFile.string(), "--data-dir",
                                     (data.empty() ? workFile(name, "data") : data).string()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  DemoRun result;
  result.run = runGridwright(name, arguments, launcher);
  std::ifstream in(reportFile);
  result.report = JsonDocument::parse(in, nullptr, false);
  return result;
}

// The constructions that hold a seat: the cars.
std::vector<const JsonDocument*> cars(const JsonDocument& report) {
  std::vector<const JsonDocument*> found;
  for (const JsonDocument& machine : report["constructions"]["machines"]) {
    bool seated = false;
    for (const JsonDocument& seat : report["constructions"]["seats"])
      for (const JsonDocument& group : machine["groups"]) seated = seated || group == seat["group"];
    if (seated) found.push_back(&machine);
  }
  return found;
}

const JsonDocument* machineWithRoot(const JsonDocument& report, const JsonDocument& root) {
  for (const JsonDocument& machine : report["constructions"]["machines"])
    if (machine["root"] == root) return &machine;
  return nullptr;
}

double planarDistance(const JsonDocument& a, const JsonDocument& b) {
  return std::hypot(a["position"][0].get<double>() - b["position"][0].get<double>(),
                    a["position"][2].get<double>() - b["position"][2].get<double>());
}

// The frame of the drive's first press of `key`, counted from the start of the drive.
std::int64_t driveFrameOf(KeyCode key) {
  std::ifstream in(kDemoAssets / "drive_save_load.txt");
  std::stringstream text;
  text << in.rdbuf();
  for (const ScriptEvent& event : parseInputScript(text.str()).script.events)
    if (event.action == ScriptAction{ScriptKey{key, true}}) return event.frame;
  ADD_FAILURE() << "the drive never presses that key";
  return 0;
}

// The one car's machine in a report, or null after a failure.
const JsonDocument* onlyCar(const JsonDocument& report) {
  const std::vector<const JsonDocument*> found = cars(report);
  EXPECT_EQ(found.size(), 1u) << report["constructions"]["machines"].dump();
  return found.size() == 1 ? found.front() : nullptr;
}

// Its eight links: the seat drives both motors and the rotator, the motors the four wheels, and
// the rotator the bearing that steers the front axle, which carries the two front wheels.
void expectWiredInFull(const JsonDocument& report) {
  const JsonDocument& c = report["constructions"];
  ASSERT_EQ(c["seats"].size(), 1u);
  EXPECT_EQ(c["seats"][0]["outputs"], JsonDocument::array({"BlockMotor", "BlockMotor", "BlockRotator"}));
  int motorDriven = 0;
  const JsonDocument* steering = nullptr;
  for (const JsonDocument& bearing : c["bearings"]) {
    motorDriven += bearing["mode"] == "motor";
    if (bearing["mode"] == "rotator") steering = &bearing;
  }
  EXPECT_EQ(motorDriven, 4) << c["bearings"].dump();
  ASSERT_NE(steering, nullptr) << "the rotator drives no bearing: " << c["bearings"].dump();
  int frontWheels = 0;
  for (const JsonDocument& bearing : c["bearings"])
    frontWheels += bearing["group"] == (*steering)["attachedGroup"] && bearing["mode"] == "motor";
  EXPECT_EQ(frontWheels, 2) << "the rotator's bearing steers the axle of the front wheels";
}

double yawTurned(const JsonDocument& from, const JsonDocument& to) {
  double d = std::fmod(to["yaw"].get<double>() - from["yaw"].get<double>(), 360.0);
  return d > 180 ? d - 360 : d <= -180 ? d + 360 : d;
}

// On a first run the controls card's script comes first and everything after starts a frame
// later than on the runs after it; the car comes out wired in full and steering either way.
TEST(DemoE2eTest, BuildsAWiredCarThatSteersWithOrWithoutTheControlsCardFirst) {
  const std::int64_t seatedWithoutCard = lastFrameOf("build_car.txt");
  const std::int64_t standingUp = driveFrameOf(KeyCode::E);
  for (const bool cardFirst : {true, false}) {
    SCOPED_TRACE(cardFirst ? "a first run" : "the controls card seen before");
    const std::string name = cardFirst ? "demo_card" : "demo_no_card";
    const std::filesystem::path data = workFile(name + "_data", "data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    if (!cardFirst) std::ofstream(data / "prefs.json") << "{\"controlsSeen\": 1}\n";
    const int seatedAt =
        static_cast<int>(seatedWithoutCard + (cardFirst ? lastFrameOf("dismiss_controls_card.txt") : 0));

    const DemoRun seated = playDemo(name + "_seated", {"--headless", "--frames", std::to_string(seatedAt)}, "", data);
    ASSERT_EQ(seated.run.exitCode, 0) << lastLine(seated.run);
    EXPECT_EQ(seated.report["mode"], "inSeat");
    int links = 0;
    for (const std::string& line : seated.run.stderrLines) links += line.find("connect ok") != std::string::npos;
    EXPECT_EQ(links, 8);
    expectWiredInFull(seated.report);

    const DemoRun driven =
        playDemo(name + "_driven", {"--headless", "--frames", std::to_string(seatedAt + standingUp - 1)}, "", data);
    ASSERT_EQ(driven.run.exitCode, 0) << lastLine(driven.run);
    const JsonDocument* before = onlyCar(seated.report);
    const JsonDocument* after = onlyCar(driven.report);
    ASSERT_TRUE(before && after);
    EXPECT_GT(planarDistance(*before, *after), 2.0) << "it drove";
    EXPECT_GT(yawTurned(*before, *after), 3.0) << "the right key turned it right";
  }
}

// To the end: the car built and driven, saved under "demo car" and loaded again beside it.
TEST(DemoE2eTest, RunsHeadlessToTheEndDrivingTheCarItBuiltThenSavingAndLoadingIt) {
  const DemoRun seated = playDemo("demo_seated", {"--headless", "--frames", std::to_string(seatedFrame())});
  ASSERT_EQ(seated.run.exitCode, 0) << lastLine(seated.run);
  ASSERT_FALSE(seated.report.is_discarded());
  EXPECT_EQ(seated.report["mode"], "inSeat") << "the build ends with the player in the car's seat";
  const std::vector<const JsonDocument*> built = cars(seated.report);
  ASSERT_EQ(built.size(), 1u);

  const DemoRun played = playDemo("demo_played", {"--headless"});
  ASSERT_EQ(played.run.exitCode, 0) << lastLine(played.run);
  EXPECT_TRUE(played.run.stderrContains("Playing the demo: "));
  EXPECT_TRUE(
      played.run.stderrContains("Save OK - " + (played.run.dataDirectory / "Saves" / "demo_car.json").string()));
  EXPECT_TRUE(played.run.stderrContains("Load OK"));
  EXPECT_TRUE(std::filesystem::is_regular_file(played.run.dataDirectory / "Saves" / "demo_car.json"));
  ASSERT_FALSE(played.report.is_discarded());
  EXPECT_EQ(cars(played.report).size(), 2u) << "the car and its loaded copy";
  const JsonDocument* driven = machineWithRoot(played.report, (*built.front())["root"]);
  ASSERT_NE(driven, nullptr) << "the car built is still there";
  EXPECT_GT(planarDistance(*built.front(), *driven), 2.0) << "the car drove off";
}

// The controls card shows on a first run only, so the demo dismisses it then and not again; a
// second demo saves over the first one's car and loads it all the same.
TEST(DemoE2eTest, PlaysAgainAfterTheControlsCardWasDismissedAndItsCarSaved) {
  const std::filesystem::path data = workFile("demo_twice_data", "data");
  std::filesystem::remove_all(data);
  const DemoRun first = playDemo("demo_first", {"--headless"}, "", data);
  ASSERT_EQ(first.run.exitCode, 0) << lastLine(first.run);
  const DemoRun second = playDemo("demo_second", {"--headless"}, "", data);
  ASSERT_EQ(second.run.exitCode, 0) << lastLine(second.run);
  EXPECT_TRUE(second.run.stderrContains("Load OK"));
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "Saves" / "demo_car.json.bak")) << "the first car is kept";
  EXPECT_EQ(cars(second.report).size(), 2u);
}

bool isSeatBlue(Rgba8 p) { return p.b > 110 && p.b > p.r + 50 && p.b > p.g + 30 && p.r < 90; }
// Ratios, not differences: the grass is green too, but much less so than the motor.
bool isMotorGreen(Rgba8 p) { return p.g > 70 && p.g > 1.6 * p.r && p.g > 1.3 * p.b; }
bool isRotatorRed(Rgba8 p) { return p.r > 90 && p.r > p.g + 50 && p.r > p.b + 50; }
bool isYellowish(Rgba8 p) { return p.r > 200 && p.g > 160 && p.b < 110; }
int brightness(Rgba8 p) { return (p.r + p.g + p.b) / 3; }

// How many pixels of the region, from the top left in fractions of the picture, pass `test`.
int countIn(const PixelImage& image, float left, float top, float right, float bottom, bool (*test)(Rgba8)) {
  int found = 0;
  for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); ++y)
    for (int x = static_cast<int>(left * image.width); x < static_cast<int>(right * image.width); ++x)
      found += test(image.pixel(x, y)) ? 1 : 0;
  return found;
}

// Drawn offscreen, at the moment the car stands finished on the lift ahead: its seat, motor and
// rotator above the middle of the picture, the quick bar below with the chosen slot framed.
TEST(DemoE2eTest, ItsPicturesShowTheCarOnTheLiftAndTheQuickBar) {
  const std::string name = "demo_pictures";
  constexpr int kCarOnTheLift = 600;
  const std::filesystem::path shot = workFile(name, "demo.png");
  const DemoRun played =
      playDemo(name, {"--frames", std::to_string(kCarOnTheLift), "--screenshot", shot.string()}, kOffscreen);
  ASSERT_EQ(played.run.exitCode, 0) << lastLine(played.run);
  const std::optional<PixelImage> image = readImageFile(shot);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 1280);

  const int area = image->width * image->height;
  EXPECT_GT(countIn(*image, 0.4f, 0.25f, 0.95f, 0.55f, isSeatBlue), area / 200) << "the seat";
  EXPECT_GT(countIn(*image, 0.4f, 0.25f, 0.95f, 0.55f, isMotorGreen), area / 200) << "the motor";
  EXPECT_GT(countIn(*image, 0.4f, 0.25f, 0.95f, 0.55f, isRotatorRed), area / 200) << "the rotator";

  SandboxLayout layout(image->width, image->height);
  int framed = 0;
  for (const char* slot : {"Slot1", "Slot2", "Slot3", "Slot4", "Slot5", "Slot6"}) {
    const Rect r = layout.widget(slot);
    framed += isYellowish(image->pixelAtScreenPoint(r.xMin() + 2, r.y + r.height / 2)) ? 1 : 0;
  }
  EXPECT_EQ(framed, 1) << "one slot, the one in hand, is framed";
  const Rect first = layout.widget("Slot1"), second = layout.widget("Slot2");
  EXPECT_LT(brightness(image->pixelAtScreenPoint((first.xMax() + second.xMin()) / 2, first.y + first.height / 2)), 90)
      << "the bar's dark backing";
}

TEST(DemoE2eTest, ScreenshotEveryWritesANumberedPictureEveryNFramesAndTheLastAsNamed) {
  const std::string name = "pictures_every";
  const std::filesystem::path shot = workFile(name, "shot.png");
  const RunResult run =
      runGridwright(name,
                    {"--scene", "Demo", "--frames", "7", "--screenshot", shot.string(), "--screenshot-every", "3",
                     "--size", "64x48", "--data-dir", workFile(name, "data")},
                    kOffscreen);
  ASSERT_EQ(run.exitCode, 0) << lastLine(run);
  for (const char* file : {"shot-000003.png", "shot-000006.png", "shot.png"}) {
    const std::optional<PixelImage> image = readImageFile(shot.parent_path() / file);
    ASSERT_TRUE(image.has_value()) << file;
    EXPECT_EQ(image->width, 64) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(shot.parent_path() / "shot-000007.png"));
}

}  // namespace
}  // namespace gw::e2e
