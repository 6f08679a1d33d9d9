// Costs of building: the split's flood fill against a bare breadth-first walk over the same cell
// map, the frame in which a large group is cut in two and the frame after it, cuts in a large
// dynamic slab resting on the ground, and frames aimed at a large group with the camera still or
// moving. Groups are made of the catalogue's own cube; serpentines (rows of 100 joined at
// alternate ends) are cut in the middle into two halves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/building_scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/connected_piece.h"
#include "game/core/global_constants.h"
#include "game/core/mode_controller.h"

namespace {

using namespace gw;

using bench::BuildingScene;
using bench::catalogue;
using bench::kFrame;
using bench::Serpentine;
using bench::serpentine;

bs_Structure* placeCube(Vec3 position) { return &bench::placeBlock("BlockCube", position); }

// ---- the flood fill against a bare walk over the same map ----

// Bare breadth-first walk over cells, as a baseline: no transforms, no marks, a visited set.
std::size_t bareBreadthFirst(const bs_Group& group, Vec3i start) {
  std::unordered_set<Vec3i> visited{start};
  std::queue<Vec3i> pending;
  pending.push(start);
  while (!pending.empty()) {
    const Vec3i cell = pending.front();
    pending.pop();
    for (Vec3i dir : kFaceDirections) {
      const Vec3i next = cell + dir;
      if (group.group_parts.contains(next) && visited.insert(next).second) pending.push(next);
    }
  }
  return visited.size();
}

// The map with the middle block taken out, as the split leaves it before flooding one half.
struct CutSerpentine {
  World world;
  Serpentine snake;
  Vec3i startCell;

  explicit CutSerpentine(int count) : snake(count) {
    const std::size_t middle = snake.blocks.size() / 2;
    snake.group->group_parts.erase(serpentine(count)[middle]);
    startCell = serpentine(count)[middle + 1];
    for (bs_Structure* b : snake.blocks) b->status = 0;
  }
};

void floodHalfOfASerpentine(benchmark::State& state) {
  CutSerpentine cut(static_cast<int>(state.range(0)));
  bs_Structure& start = *cut.snake.group->group_parts.find(cut.startCell);
  std::vector<bs_Structure*> piece;
  int job = 1;  // a new job each time: nothing has to be unmarked between runs
  for (auto _ : state) {
    piece.clear();
    start.status = job;
    floodConnectedPiece(*cut.snake.group, start, job++, piece);
    benchmark::DoNotOptimize(piece.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(piece.size()));
}
BENCHMARK(floodHalfOfASerpentine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void bareBreadthFirstHalfOfASerpentine(benchmark::State& state) {
  CutSerpentine cut(static_cast<int>(state.range(0)));
  std::size_t reached = 0;
  for (auto _ : state) benchmark::DoNotOptimize(reached = bareBreadthFirst(*cut.snake.group, cut.startCell));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(reached));
}
BENCHMARK(bareBreadthFirstHalfOfASerpentine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The two walks taken turn about in every iteration, so that both see the same load on a shared
// machine: flood_per_bare is the ratio of their summed times.
void floodAgainstBareWalkTakenTurnAbout(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  CutSerpentine cut(static_cast<int>(state.range(0)));
  bs_Structure& start = *cut.snake.group->group_parts.find(cut.startCell);
  std::vector<bs_Structure*> piece;
  Clock::duration flooding{}, walking{};
  int job = 1;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    piece.clear();
    start.status = job;
    floodConnectedPiece(*cut.snake.group, start, job++, piece);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(bareBreadthFirst(*cut.snake.group, cut.startCell));
    const auto t2 = Clock::now();
    flooding += t1 - t0;
    walking += t2 - t1;
  }
  state.counters["flood_per_bare"] =
      std::chrono::duration<double>(flooding).count() / std::chrono::duration<double>(walking).count();
}
BENCHMARK(floodAgainstBareWalkTakenTurnAbout)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- frames of a building scene ----

// The frame in which "Remove" cuts the middle block out of the serpentine: the preview update,
// the split into two new groups of half the blocks each, the broadcast. The physics takes the
// two new compound bodies in at its next step, reported as next_frame_ms.
void removalFrameThatHalvesASerpentine(benchmark::State& state) {
  if (!catalogue()) return state.SkipWithError("no catalogue");
  double nextFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<BuildingScene>(*catalogue(), "BlockCube");
    Serpentine snake(static_cast<int>(state.range(0)));
    scene->aimDownAt(snake.middle());
    scene->world->runFrame(kFrame);
    scene->world->runFrame(kFrame);
    scene->feed->press("Remove");
    state.ResumeTiming();
    scene->world->runFrame(kFrame);
    state.PauseTiming();
    scene->feed->release("Remove");
    nextFrames += scene->frameMilliseconds();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["next_frame_ms"] = benchmark::Counter(nextFrames / static_cast<double>(state.iterations()));
}
BENCHMARK(removalFrameThatHalvesASerpentine)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A square slab of cubes lying on a static ground as one dynamic group, settled; every
// iteration "Remove" cuts one more block out of it, away from the others, so the slab stays in
// one piece and every block moves to the new group each time. Measured: the removal frame; the
// frame after it (the physics takes the new body in, wakes and drops the old one's contacts) is
// next_frame_ms; the frame after that, in which nothing changes, is awake_frame_ms: what the
// physics step of the awake slab costs by itself.
void removalFrameInADynamicSlabOnTheGround(benchmark::State& state) {
  if (!catalogue()) return state.SkipWithError("no catalogue");
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
  BuildingScene scene(*catalogue(), "BlockCube");
  GameObject* ground = GameObject::create("Ground");
  ground->setLayer(GlobalConstants::buildLayerIndex);
  ground->transform().setPosition({0, -0.75f, 0});
  ground->addComponent<BoxCollider>(BoxColliderDef{.size = {400, 1, 400}});
  auto* slab = GameObject::create("Group1")->addComponent<bs_Group>();
  std::vector<std::vector<bs_Structure*>> grid(static_cast<std::size_t>(side));
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z) {
      bs_Structure* block = placeCube({0.5f * static_cast<float>(x), 0, 0.5f * static_cast<float>(z)});
      grid[static_cast<std::size_t>(x)].push_back(block);
      slab->Attach(*block, false);
    }
  slab->Unground();
  for (int i = 0; i < 150; ++i) scene.world->runFrame(kFrame);  // comes to rest on the ground
  double nextFrames = 0, awakeFrames = 0;
  int cut = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int perRow = (side - 2) / 3;
    const auto x = static_cast<std::size_t>(2 + 3 * (cut % perRow)),
               z = static_cast<std::size_t>(2 + 3 * (cut / perRow));
    ++cut;
    const bs_Structure& target = *grid[x][z];
    scene.aimDownAt(target);
    scene.world->runFrame(kFrame);
    scene.feed->press("Remove");
    state.ResumeTiming();
    scene.world->runFrame(kFrame);
    state.PauseTiming();
    scene.feed->release("Remove");
    nextFrames += scene.frameMilliseconds();
    awakeFrames += scene.frameMilliseconds();
    state.ResumeTiming();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["next_frame_ms"] = benchmark::Counter(nextFrames / iterations);
  state.counters["awake_frame_ms"] = benchmark::Counter(awakeFrames / iterations);
}
BENCHMARK(removalFrameInADynamicSlabOnTheGround)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame holding a three-cell beam over the top of a large group, in the build mode
// (one preview update per frame) and in the normal mode (none): the difference is the update.
// With a still camera the update moves nothing once the preview has settled; a camera that moves
// every frame, as a walking player's does, makes the physics look through every collider before
// its next query, in both modes.
void frameAimingABeamAtALargeGroup(benchmark::State& state) {
  const bool building = state.range(0) != 0;
  const bool cameraMoves = state.range(1) != 0;
  if (!catalogue()) return state.SkipWithError("no catalogue");
  BuildingScene scene(*catalogue(), "BlockBeam3");
  Serpentine snake(static_cast<int>(state.range(2)));
  scene.aimDownAt(*snake.blocks[snake.blocks.size() / 2 + 50]);
  if (!building) ModeController::setMode(PlayerMode::Normal);
  scene.world->runFrame(kFrame);
  Transform& view = scene.camera->transform();
  float sway = 1e-3f;
  for (auto _ : state) {
    if (cameraMoves) view.setPosition(view.position() + Vec3{sway = -sway, 0, 0});
    scene.world->runFrame(kFrame);
  }
  state.SetLabel(std::string(building ? "BuildTool" : "Normal") + (cameraMoves ? ", camera moving" : ", camera still"));
}
BENCHMARK(frameAimingABeamAtALargeGroup)
    ->ArgsProduct({{1, 0}, {0, 1}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
