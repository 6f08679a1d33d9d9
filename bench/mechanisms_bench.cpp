// One physics step of a large machine: 50 bearings on a base plate, half driven continuously
// and half held at an angle, 2,000 blocks in 51 groups, built through the game's own bearing
// operations. Splits the step into the game's per-step code (the fixedUpdate round: bearing
// drives, connection upkeep) and the physics step after it (engine sync and Bullet). Figures
// and the command that reproduces them are in bench/README.md.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/catalogue_blocks.h"
#include "engine/physics/hinge_joint.h"
#include "engine/scene/execution_order.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/content/catalogue.h"
#include "game/core/event_manager.h"

namespace {

using namespace gw;
using Clock = std::chrono::steady_clock;

constexpr int kBearings = 50;
constexpr int kRow = 10;
constexpr float kSpacing = 2.5f;              // the turning slabs never touch their neighbours
constexpr int kSlabWide = 3, kSlabHigh = 13;  // 39 blocks hang from each bearing
constexpr float kCell = 0.5f;

// Stamps the end of the fixedUpdate round: it ticks after every other component.
struct StepStamps {
  Clock::time_point frameStart, driveEnd, physicsEnd;
};
class DriveEndStamp final : public Component {
 public:
  explicit DriveEndStamp(StepStamps& stamps) : stamps_(stamps) {}

 protected:
  void fixedUpdate() override { stamps_.driveEnd = Clock::now(); }

 private:
  StepStamps& stamps_;
};
class StampSystem final : public FrameSystem {
 public:
  explicit StampSystem(StepStamps& stamps) : stamps_(stamps) {}
  void beginFrame() override { stamps_.frameStart = Clock::now(); }
  void afterFixedStep() override { stamps_.physicsEnd = Clock::now(); }

 private:
  StepStamps& stamps_;
};

bs_Structure& block(Vec3 position) { return bench::placeBlock("BlockCube", position); }

bs_Group& group(Vec3 position) {
  GameObject* object = GameObject::create("Group");
  object->transform().setPosition(position);
  return *object->addComponent<bs_Group>();
}

bs_Connection& driveBlock(ConnectTypes type) {
  auto* c = GameObject::create(type == ConnectTypes::Motor ? "Motor" : "Rotator")->addComponent<bs_Connection>();
  c->type = type;
  c->outputTypes = {ConnectTypes::Bearing};
  return *c;
}

// A grounded base of 50 blocks, each carrying a bearing on its top face with a 3 x 13 slab
// standing on it; even bearings turn at 250 degrees per second, odd ones hold 45 degrees.
class Machine {
 public:
  explicit Machine(const GameCatalogue& catalogue) {
    world_.addSystem(std::make_unique<StampSystem>(stamps));
    GameObject::create("EventManager")->addComponent<EventManager>();
    auto* manager = GameObject::create("BuildManager")->addComponent<BuildManager>();
    manager->cObjects = catalogue.cObjects;
    manager->bearingId = catalogue.bearingId;
    world_.runFrame(kStep);  // publishes the manager

    bs_Group& base = group({});
    for (int i = 0; i < kBearings; ++i) {
      bs_Structure& carrier =
          block({kSpacing * static_cast<float>(i % kRow), 0, kSpacing * static_cast<float>(i / kRow)});
      carrier.grounded = true;
      base.Attach(carrier, true);
      auto* bearing = carrier.AttachBearing(0, {0, 1, 0})->getComponent<bs_Bearing>();
      bearings_.push_back(bearing);
      hangSlab(*bearing);
    }
    for (std::size_t i = 0; i < bearings_.size(); ++i) {
      const bool continuous = i % 2 == 0;
      driveBlock(continuous ? ConnectTypes::Motor : ConnectTypes::Rotator).Connect(*bearings_[i]->connect);
      bearings_[i]->ApplyInput(1, 0.5f, continuous ? 0 : 90);
    }
    GameObject::create("stamp")->addComponent<DriveEndStamp>(stamps);
    for (int i = 0; i < 100; ++i) world_.runFrame(kStep);  // up to speed and angle
  }

  void step() { world_.runFrame(kStep); }

  StepStamps stamps;

 private:
  static constexpr float kStep = 0.02f;

  static void hangSlab(bs_Bearing& bearing) {
    const Vec3 hubAt = bearing.transform().position();
    bs_Structure& hub = block(hubAt);
    bs_Group& slab = group(hubAt);
    slab.Attach(hub, true);
    bearing.Attach(hub);
    for (int x = 0; x < kSlabWide; ++x)
      for (int y = 0; y < kSlabHigh; ++y)
        if (x != 1 || y != 0)
          slab.Attach(block(hubAt + Vec3{kCell * static_cast<float>(x - 1), kCell * static_cast<float>(y), 0}), true);
  }

  World world_;
  std::vector<bs_Bearing*> bearings_;
};

const GameCatalogue& gameCatalogue() {
  static const GameCatalogue& catalogue = []() -> const GameCatalogue& {
    setExecutionOrder<DriveEndStamp>(1 << 20);
    return *bench::catalogue();
  }();
  return catalogue;
}

void physicsStepOfA50BearingMachine(benchmark::State& state) {
  Machine machine(gameCatalogue());
  double driveSeconds = 0, physicsSeconds = 0;
  for (auto _ : state) {
    machine.step();
    const StepStamps& s = machine.stamps;
    driveSeconds += std::chrono::duration<double>(s.driveEnd - s.frameStart).count();
    physicsSeconds += std::chrono::duration<double>(s.physicsEnd - s.driveEnd).count();
  }
  const double total = driveSeconds + physicsSeconds;
  state.counters["game_ms"] = benchmark::Counter(driveSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["physics_ms"] = benchmark::Counter(physicsSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["game_share_%"] = total > 0 ? 100 * driveSeconds / total : 0;
}
BENCHMARK(physicsStepOfA50BearingMachine)->Unit(benchmark::kMillisecond);

}  // namespace
