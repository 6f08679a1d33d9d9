// The car a player builds, driven in the sandbox: the sandbox scene with its input, interface and
// headless renderer, the demo's build script (assets/demo/build_car.txt) played to the end and
// the forward key held. Measures one frame holding one physics step, alone and beside a
// 2,000-block machine of 50 motor-driven bearings made from the catalogue's templates; and the
// seat controls panel's frame with 12 controls. Figures are in bench/README.md.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/input/binding_table.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget_factory.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/content/loaded_catalogue.h"
#include "game/content/mechanism_panels.h"
#include "game/content/sandbox_scene.h"
#include "game/core/mode_controller.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/ui_seat_controls.h"
#include "game/settings/game_settings.h"

namespace {

using namespace gw;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmUp = 120;  // frames of driving before measuring: the car is up to speed

void loadCatalogueOnce() {
  static const bool loaded = [] {
    setLogToStderr(false);
    return LoadedCatalogue::loadShipped();
  }();
  if (!loaded) std::abort();
}

std::string demoScriptWithForwardHeld() {
  std::ifstream in(GW_DEMO_DIRECTORY "/build_car.txt");
  std::stringstream text;
  text << in.rdbuf() << "+20 press key W\n";
  return text.str();
}

// The sandbox as the game runs it headless, its script played until the car is up to speed.
// Measured frames are one fixed step long, so each holds exactly one physics step.
class DrivenSandbox {
 public:
  DrivenSandbox() {
    loadCatalogueOnce();
    Preferences::setInt(GameSettings::kControlsSeenKey, 1);  // in memory only: no first-run card
    InputScriptParse parsed = parseInputScript(demoScriptWithForwardHeld());
    if (!parsed.errors.empty()) std::abort();
    const std::int64_t frames = parsed.script.events.back().frame + kWarmUp;
    world_.addSystem(RenderSystem::createHeadless(kWidth, kHeight));
    auto input = std::make_unique<InputSystem>(loadDesktopBindings());
    input->pointerCapture().setMouseLook(true);
    input->playScript(std::move(parsed.script));
    world_.addSystem(std::move(input));
    UiSystem::install(world_).setScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    world_.addSystem(AudioSystem::createSilent());
    world_.setBuildList({sandboxScene()});
    world_.loadSceneNow(0);
    Random::seed(3);                                                       // as the e2e runs: the same group names
    for (std::int64_t i = 0; i < frames; ++i) world_.runFrame(1.0f / 60);  // the executable's headless clock
    if (ModeController::mode() != PlayerMode::inSeat) std::abort();        // the script no longer seats the player
  }

  void frame() { world_.runFrame(Time::fixedDeltaTime()); }

  // A grounded row of 50 cubes, a bearing on each and a 3 x 13 slab of cubes on it, each bearing
  // fed by its own motor at full power: 2,000 blocks in 51 groups, well away from the car.
  void addMachine() {
    const BuildManager& manager = *BuildManager::instance();
    const Template& cube = *templateOf(manager, "BlockCube");
    const Template& motorBlock = *templateOf(manager, "BlockMotor");
    bs_Group& base = newGroup({40, 0.25f, 0});
    for (int i = 0; i < 50; ++i) {
      const Vec3 at{40 + 2.5f * static_cast<float>(i % 10), 0.25f, 2.5f * static_cast<float>(i / 10)};
      auto* carrier = instantiate(cube, at, Quat::identity())->getComponent<bs_Structure>();
      carrier->grounded = true;
      base.Attach(*carrier, true);
      auto* bearing = carrier->AttachBearing(0, {0, 1, 0})->getComponent<bs_Bearing>();
      const Vec3 hub = bearing->transform().position();
      bs_Group& slab = newGroup(hub);
      for (int x = -1; x <= 1; ++x)
        for (int y = 0; y < 13; ++y)
          slab.Attach(*instantiate(cube, hub + Vec3{0.5f * static_cast<float>(x), 0.5f * static_cast<float>(y), 0},
                                   Quat::identity())
                           ->getComponent<bs_Structure>(),
                      true);
      bearing->Attach(*slab.group_parts.find({0, 0, 0}));
      auto* motor = instantiate(motorBlock, at + Vec3{0, -10, 0}, Quat::identity())->getComponent<bs_Motor>();
      motor->Init();
      motor->connect->Connect(*bearing->connect);
      motor->powerMul = 1;
      motor->ApplyInput(1);
    }
    for (int i = 0; i < kWarmUp; ++i) frame();
  }

 private:
  static const Template* templateOf(const BuildManager& manager, std::string_view name) {
    for (const bsObjectData& record : manager.cObjects)
      if (record.name() == name) return record.BlockTemplate().get();
    std::abort();
  }
  static bs_Group& newGroup(Vec3 at) {
    GameObject* object = GameObject::create("BenchGroup");
    object->transform().setPosition(at);
    return *object->addComponent<bs_Group>();
  }

  World world_;
};

void frameOfTheDrivenCar(benchmark::State& state) {
  DrivenSandbox sandbox;
  for (auto _ : state) sandbox.frame();
}
BENCHMARK(frameOfTheDrivenCar)->Unit(benchmark::kMillisecond);

void frameOfTheDrivenCarBesideA2000BlockMachine(benchmark::State& state) {
  DrivenSandbox sandbox;
  sandbox.addMachine();
  for (auto _ : state) sandbox.frame();
}
BENCHMARK(frameOfTheDrivenCarBesideA2000BlockMachine)->Unit(benchmark::kMillisecond);

// The seat controls panel up on a 1920x1080 canvas, one control per output of a seat wired to
// eight motors and four rotators; a frame runs the scene and builds the UI's draw list, as a
// drawn frame does.
class TwelveControls {
 public:
  TwelveControls() {
    loadCatalogueOnce();
    world_.addSystem(RenderSystem::createHeadless(1920, 1080));
    ui_ = &UiSystem::install(world_);
    ui_->setScreenSize({1920, 1080});
    Canvas& canvas = createCanvas("Panels");
    canvas.setMatchWidthOrHeight(1);
    SeatControlsPanel panel = buildSeatControlsPanel(canvas.transform());
    auto* seat = GameObject::create("Seat")->addComponent<bs_Seat>();
    for (int i = 0; i < 12; ++i) {
      GameObject* driver = GameObject::create("Drive");
      bs_Drive* drive =
          i < 8 ? static_cast<bs_Drive*>(driver->addComponent<bs_Motor>()) : driver->addComponent<bs_Rotator>();
      drive->Init();
      seat->connect->TryConnect(*drive->connect);
    }
    panel.panel->setActive(true);
    panel.manager->CreateControls(seat);
    frame();
  }
  std::size_t frame() {
    world_.runFrame(1.0f / 60);
    return ui_->buildDrawList().vertices.size();
  }

 private:
  World world_;
  UiSystem* ui_ = nullptr;
};

void frameOfTheSeatPanelWith12Controls(benchmark::State& state) {
  TwelveControls panel;
  std::size_t vertices = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vertices = panel.frame());
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(frameOfTheSeatPanelWith12Controls)->Unit(benchmark::kMicrosecond);

}  // namespace
