// Costs of the construction model: attaching blocks to a group, recomputing its mass, walking
// a long chain of hinged groups. Blocks are the catalogue's cube and three-cell beam.
#include <benchmark/benchmark.h>

#include "bench/catalogue_blocks.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"

namespace {

using namespace gw;

// A cube, or the catalogue's three-cell beam (along z).
bs_Structure* makeBlock(int cellsAlongZ, Vec3 position) {
  return &bench::placeBlock(cellsAlongZ == 3 ? "BlockBeam3" : "BlockCube", position);
}

bs_Group* makeGroup() { return GameObject::create("Group")->addComponent<bs_Group>(); }

// Blocks laid out on a 100-wide grid, each cellsAlongZ long, attached as placement does.
void attachBlocks(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int cells = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    bs_Group* group = makeGroup();
    std::vector<bs_Structure*> blocks;
    for (int i = 0; i < count; ++i)
      blocks.push_back(makeBlock(cells, {0.5f * static_cast<float>(i % 100), 0.5f * static_cast<float>(i / 100), 0}));
    blocks.front()->grounded = true;  // kinematic: the physics step stays out of the measurement
    state.ResumeTiming();
    for (bs_Structure* block : blocks) group->Attach(*block, false);
    state.PauseTiming();
    world->runFrame(0.02f);
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count * cells);
  state.SetLabel("cells/s");
}
BENCHMARK(attachBlocks)->Args({10000, 1})->Args({3000, 3})->Unit(benchmark::kMillisecond)->Iterations(3);

void resetMassOfALargeGroup(benchmark::State& state) {
  World world;
  bs_Group* group = makeGroup();
  for (int i = 0; i < 10000; ++i) {
    bs_Structure* block = makeBlock(1, {0.5f * static_cast<float>(i % 100), 0.5f * static_cast<float>(i / 100), 0});
    block->grounded = i == 0;
    group->Attach(*block, i == 0);
  }
  for (auto _ : state) group->ResetPhysics();  // kinematic: the mass only
}
BENCHMARK(resetMassOfALargeGroup)->Unit(benchmark::kMicrosecond);

void allRefsOverAChainOf200Groups(benchmark::State& state) {
  World world;
  std::vector<bs_Group*> groups;
  std::vector<bs_Structure*> blocks;
  for (int i = 0; i < 200; ++i) {
    groups.push_back(makeGroup());
    blocks.push_back(makeBlock(1, {0, 0.5f * static_cast<float>(i), 0}));
    groups.back()->Attach(*blocks.back(), false);
    if (i == 0) continue;
    auto* bearing = GameObject::create("Bearing", &blocks[i - 1]->transform())->addComponent<bs_Bearing>();
    auto* target = blocks[i]->gameObject().addComponent<bs_Bearing_target>();
    bearing->attached = target;
    target->hinge_controller = bearing;
    bearing->joint =
        groups[i]->gameObject().addComponent<HingeJoint>(HingeJointDef{.connectedBody = groups[i - 1]->_rb.get()});
  }
  for (auto _ : state) benchmark::DoNotOptimize(groups[100]->allRefs());
}
BENCHMARK(allRefsOverAChainOf200Groups)->Unit(benchmark::kMicrosecond);

}  // namespace
