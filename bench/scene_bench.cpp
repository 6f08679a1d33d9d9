// Costs of the scene core: frame dispatch, instantiating a template, weak-handle dereference.
#include <benchmark/benchmark.h>

#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace {

using namespace gw;

struct Ticking : Component {
  int frames = 0;
  void update() override { ++frames; }
};
struct Idle : Component {};

// One frame with N components that each override update (the worst case), or that are idle.
template <class T>
void frameDispatch(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) GameObject::create("c")->addComponent<T>();
  world.runFrame(0.02f);  // starts them
  for (auto _ : state) world.runFrame(0.02f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_TEMPLATE(frameDispatch, Ticking)->Arg(10000);
BENCHMARK_TEMPLATE(frameDispatch, Idle)->Arg(10000);

void instantiateFiveObjectTemplate(benchmark::State& state) {
  World world;
  Template tmpl("block", [](GameObject& root) {
    root.addComponent<Idle>();
    for (int i = 0; i < 4; ++i) GameObject::create("part", &root.transform())->addComponent<Idle>();
  });
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(instantiate(tmpl, {1, 2, 3}));
    if (++made == 1000) {  // keep the scene from growing without bound
      state.PauseTiming();
      for (GameObject* root : world.activeScene().rootObjects()) destroy(root);
      world.runFrame(0);
      made = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(instantiateFiveObjectTemplate);

void weakHandleDereference(benchmark::State& state) {
  World world;
  std::vector<Ref<GameObject>> refs;
  for (int i = 0; i < 1024; ++i) refs.emplace_back(GameObject::create("o"));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(refs[i & 1023].get());
    ++i;
  }
}
BENCHMARK(weakHandleDereference);

}  // namespace
