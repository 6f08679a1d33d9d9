// Costs of undo: the frame in which "Undo" takes back the removal that cut a large grounded
// group in two (the halves join again and the block comes back), and the frame after it, in
// which the physics takes the joined body in. Every iteration "Redo" first cuts the group again,
// outside the timing. Groups are rows of 100 of the catalogue's own cube, joined at alternate
// ends, cut in the middle.
#include <benchmark/benchmark.h>

#include "bench/building_scene.h"

namespace {

void undoFrameThatRejoinsAHalvedGroup(benchmark::State& state) {
  if (!bench::catalogue()) return state.SkipWithError("no catalogue");
  bench::BuildingScene scene(*bench::catalogue(), "BlockCube");
  const bench::Serpentine rows(static_cast<int>(state.range(0)));
  scene.aimDownAt(rows.middle());
  scene.frame();
  scene.frame();
  scene.tap("Remove");
  scene.tap("Undo");
  if (scene.manager->history.redoSteps() != 1) return state.SkipWithError("the removal was not undone");
  double nextFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.tap("Redo");
    scene.feed->press("Undo");
    state.ResumeTiming();
    scene.frame();
    state.PauseTiming();
    scene.feed->release("Undo");
    nextFrames += scene.frameMilliseconds();
    state.ResumeTiming();
  }
  state.counters["next_frame_ms"] = benchmark::Counter(nextFrames / static_cast<double>(state.iterations()));
  if (scene.manager->history.redoSteps() != 1) state.SkipWithError("an undo did not take the removal back");
}
BENCHMARK(undoFrameThatRejoinsAHalvedGroup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
