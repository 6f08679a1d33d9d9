// Costs of saving and loading a construction: capturing the live groups and writing their
// JSON, reading the JSON back into records, and rebuilding it in the scene, each beside a bare
// nlohmann/json dump or parse of the same document in the same run; then whole saves and loads
// of 1,000 to 100,000 blocks with the memory a load takes. The construction is groups of 1,000
// cubes (10 x 10 x 10 each) stacked on bearings, so the rebuild mounts and hinges as a real
// vehicle's does.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/serialization/json.h"
#include "game/building/bs_group.h"
#include "game/building/build_manager.h"
#include "game/content/catalogue.h"
#include "game/content/game_resources.h"
#include "game/persistence/save_files.h"
#include "game/persistence/save_records.h"

namespace {

using namespace gw;

constexpr float kFrame = 0.02f;
constexpr int kGroups = 10;
constexpr int kSide = 10;  // kSide^3 cubes per group
constexpr int kGroupBlocks = kSide * kSide * kSide;

bsContainerData stackedGroups(int groups) {
  bsContainerData data;
  std::int32_t id = 1;
  for (int g = 0; g < groups; ++g) {
    bsGroupData& group = data.GroupList.emplace_back();
    group.gPosition = {0, static_cast<float>(g) * (kSide * 0.5f + 0.5f), 0};
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y)
        for (int z = 0; z < kSide; ++z)
          group.gParts.push_back({.pPosition = Vec3{float(x), float(y), float(z)} * 0.5f, .Id = "Cube", .piId = id++});
  }
  // Group g + 1 hangs on a bearing on top of the first block of group g's top layer.
  for (int g = 0; g + 1 < groups; ++g) {
    bsBlockData& carrier = data.GroupList[static_cast<std::size_t>(g)].gParts[kSide - 1];
    carrier.bearing.push_back({.piId = id++,
                               .partId = 0,
                               .dir = {0, 1, 0},
                               .targetId = data.GroupList[static_cast<std::size_t>(g + 1)].gParts[0].piId});
  }
  return data;
}

bsContainerData tenThousandBlocks() { return stackedGroups(kGroups); }

class Scene {
 public:
  Scene() {
    setLogToStderr(false);
    registerGameResources();
    const std::optional<GameCatalogue> catalogue = loadGameCatalogue();
    manager_ = GameObject::create("BuildManager");
    auto* manager = manager_->addComponent<BuildManager>();
    manager->bearingId = catalogue->bearingId;
    manager->cObjects = catalogue->cObjects;
    world_.runFrame(kFrame);
  }
  std::vector<bs_Group*> groups() {
    std::vector<bs_Group*> found;
    for (GameObject* root : world_.activeScene().rootObjects())
      if (auto* g = root->getComponent<bs_Group>()) found.push_back(g);
    return found;
  }
  void clear() {
    const std::vector<GameObject*> roots = world_.activeScene().rootObjects();
    for (GameObject* root : roots)
      if (root != manager_) destroy(root);
    world_.runFrame(kFrame);
  }

 private:
  World world_;
  GameObject* manager_ = nullptr;
};

const std::string& documentText() {
  static const std::string text = json::write(tenThousandBlocks(), json::JsonStyle::Indented);
  return text;
}

void BM_CaptureAndWriteJson(benchmark::State& state) {
  Scene scene;
  bsContainerData data = tenThousandBlocks();
  data.DeserializeAndInstantiate({});
  const std::vector<bs_Group*> groups = scene.groups();
  for (auto _ : state) {
    const std::optional<bsContainerData> captured = bsContainerData::SerializeData(groups);
    std::string text = json::write(*captured, json::JsonStyle::Indented);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * kGroups * kSide * kSide * kSide);
}
BENCHMARK(BM_CaptureAndWriteJson)->Unit(benchmark::kMillisecond);

void BM_WriteJson(benchmark::State& state) {
  const bsContainerData data = tenThousandBlocks();
  for (auto _ : state) benchmark::DoNotOptimize(json::write(data, json::JsonStyle::Indented));
}
BENCHMARK(BM_WriteJson)->Unit(benchmark::kMillisecond);

void BM_BareNlohmannDump(benchmark::State& state) {
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(documentText());
  for (auto _ : state) benchmark::DoNotOptimize(document.dump(4));
}
BENCHMARK(BM_BareNlohmannDump)->Unit(benchmark::kMillisecond);

void BM_ReadJson(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(save_files::parseConstruction(documentText()));
}
BENCHMARK(BM_ReadJson)->Unit(benchmark::kMillisecond);

void BM_BareNlohmannParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(documentText()));
}
BENCHMARK(BM_BareNlohmannParse)->Unit(benchmark::kMillisecond);

// The check and the three passes, in the one frame a load takes; clearing is not counted.
void BM_Rebuild(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    state.PauseTiming();
    save_files::ReadResult read = save_files::parseConstruction(documentText());
    state.ResumeTiming();
    benchmark::DoNotOptimize(read.data->DeserializeAndInstantiate({}));
    state.PauseTiming();
    scene.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kGroups * kSide * kSide * kSide);
}
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);

// The text to disk through the atomic write (temporary file, fsync, rename, folder fsync).
void BM_AtomicWrite(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "gw_persistence_bench.json";
  for (auto _ : state) benchmark::DoNotOptimize(writeFileAtomically(file, documentText()));
  std::filesystem::remove(file);
}
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMillisecond);

// Whole saves and loads as the player waits for them, by the construction's blocks.

std::filesystem::path benchFile(const char* what, int blocks) {
  return std::filesystem::temp_directory_path() /
         ("gw_persistence_bench_" + std::string(what) + "_" + std::to_string(blocks) + ".json");
}

// The indented texts, written to a file once per size and removed at the end of the run.
class SavedFiles {
 public:
  ~SavedFiles() {
    for (const auto& [blocks, file] : files_) std::filesystem::remove(file);
  }
  const std::filesystem::path& of(int blocks) {
    auto [entry, added] = files_.try_emplace(blocks, benchFile("load", blocks));
    if (added) writeFileAtomically(entry->second, json::write(stackedGroups(blocks / kGroupBlocks)));
    return entry->second;
  }

 private:
  std::map<int, std::filesystem::path> files_;
};

const std::filesystem::path& savedFile(int blocks) {
  static SavedFiles files;
  return files.of(blocks);
}

void load(const std::filesystem::path& file) {
  save_files::ReadResult read = save_files::readConstruction(file);
  benchmark::DoNotOptimize(read.data->DeserializeAndInstantiate({}));
}

// Capture, text and the atomic write to disk.
bool save(const std::vector<bs_Group*>& groups, const std::filesystem::path& file) {
  const std::optional<bsContainerData> captured = bsContainerData::SerializeData(groups);
  return writeFileAtomically(file, json::write(*captured, json::JsonStyle::Indented));
}

void BM_Save(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  Scene scene;
  stackedGroups(blocks / kGroupBlocks).DeserializeAndInstantiate({});
  const std::vector<bs_Group*> groups = scene.groups();
  const std::filesystem::path file = benchFile("save", blocks);
  for (auto _ : state) benchmark::DoNotOptimize(save(groups, file));
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  std::filesystem::remove(file);
}
BENCHMARK(BM_Save)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The file read, checked and rebuilt, one frame; clearing is not counted.
void BM_Load(benchmark::State& state) {
  const std::filesystem::path& file = savedFile(static_cast<int>(state.range(0)));
  Scene scene;
  for (auto _ : state) {
    load(file);
    state.PauseTiming();
    scene.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Load)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

std::size_t statusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field)) return std::stoul(line.substr(std::string_view(field).size()));
  return 0;
}

// What `operation` adds to the resident memory at its peak, run in a forked child: the heap's
// free pages are handed back first and the peak is reset (clear_refs 5), so memory the parent
// freed is not taken for free room and the parent's own peak is not inherited.
template <class Operation>
double peakAddedMegabytes(benchmark::State& state, Operation operation) {
  int result[2];
  if (pipe(result) != 0) {
    state.SkipWithError("no pipe");
    return 0;
  }
  const pid_t child = fork();
  if (child == 0) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t before = statusKilobytes("VmRSS:");
    operation();
    const std::size_t added = statusKilobytes("VmHWM:") - before;
    benchmark::DoNotOptimize(write(result[1], &added, sizeof added));
    _exit(0);
  }
  std::size_t added = 0;
  if (child < 0 || read(result[0], &added, sizeof added) != sizeof added) state.SkipWithError("the child failed");
  if (child > 0) waitpid(child, nullptr, 0);
  close(result[0]);
  close(result[1]);
  return static_cast<double>(added) / 1024;
}

void BM_LoadPeakMemory(benchmark::State& state) {
  const std::filesystem::path& file = savedFile(static_cast<int>(state.range(0)));
  Scene scene;
  for (auto _ : state) state.counters["peak_added_MB"] = peakAddedMegabytes(state, [&] { load(file); });
}
BENCHMARK(BM_LoadPeakMemory)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SavePeakMemory(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  Scene scene;
  stackedGroups(blocks / kGroupBlocks).DeserializeAndInstantiate({});
  const std::vector<bs_Group*> groups = scene.groups();
  const std::filesystem::path file = benchFile("save", blocks);
  for (auto _ : state) state.counters["peak_added_MB"] = peakAddedMegabytes(state, [&] { save(groups, file); });
  std::filesystem::remove(file);
}
BENCHMARK(BM_SavePeakMemory)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
