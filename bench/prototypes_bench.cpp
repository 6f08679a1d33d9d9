// The prototypes' neighbour check (cells entered in order, then a depth-first walk of every
// cluster) beside a bare breadth-first walk of the same cells, over the grid prototype's
// 10 x 10 x 10 lattice and over 100,000 cells (a 100 x 10 x 100 slab).
#include <benchmark/benchmark.h>

#include <deque>
#include <unordered_set>

#include "game/prototypes/neighbour_check.h"

namespace {

std::vector<GenPtr> slab(int x, int y, int z) {
  std::vector<GenPtr> records;
  for (int i = 0; i < x; ++i)
    for (int j = 0; j < y; ++j)
      for (int k = 0; k < z; ++k) {
        auto record = std::make_shared<Gen>();
        record->Position = {i, j, k};
        records.push_back(record);
      }
  return records;
}

std::vector<GenPtr> cellsFor(const benchmark::State& state) {
  return state.range(0) == 1000 ? slab(10, 10, 10) : slab(100, 10, 100);
}

// What the checks do on every press: enter every record, then mark every cluster.
void BM_NeighbourCheck(benchmark::State& state) {
  const std::vector<GenPtr> records = cellsFor(state);
  GenCells cells;
  for (auto _ : state) {
    cells.clear();
    cells.reserve(records.size());
    for (const GenPtr& r : records) {
      r->proverka = false;
      cells.enter(r);
    }
    int clusters = 0;
    for (const GenPtr& r : cells.inEntryOrder()) {
      if (r->proverka) continue;
      ++clusters;
      walkCluster(
          cells, *r, [](const Gen&) { return std::span<const gw::Vec3i>(kNeighbourDirections); }, [](Gen&) {});
    }
    benchmark::DoNotOptimize(clusters);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}

// The floor: a set of the cells and a queue, no records, no order kept.
void BM_BareBreadthFirst(benchmark::State& state) {
  const std::vector<GenPtr> records = cellsFor(state);
  std::vector<gw::Vec3i> positions;
  for (const GenPtr& r : records) positions.push_back(r->Position);
  for (auto _ : state) {
    std::unordered_set<gw::Vec3i> unvisited(positions.begin(), positions.end());
    int clusters = 0;
    std::deque<gw::Vec3i> queue;
    for (const gw::Vec3i start : positions) {
      if (!unvisited.erase(start)) continue;
      ++clusters;
      queue.push_back(start);
      while (!queue.empty()) {
        const gw::Vec3i cell = queue.front();
        queue.pop_front();
        for (const gw::Vec3i d : kNeighbourDirections)
          if (unvisited.erase(cell + d)) queue.push_back(cell + d);
      }
    }
    benchmark::DoNotOptimize(clusters);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}

BENCHMARK(BM_NeighbourCheck)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBreadthFirst)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
