// Cost of the "Copy" button on a 2,000-block construction in the game's sandbox scene: the frame
// in which the player's press picks it up, captures it and rebuilds it in front of the player,
// beside a frame of the same scene with no press. The construction is one group of 10 x 20 x 10
// cubes (5 wide, 10 high, 5 deep) standing in the player's view, far enough ahead that the copy
// does not reach it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/binding_table.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/content/loaded_catalogue.h"
#include "game/content/sandbox_scene.h"
#include "game/persistence/save_records.h"
#include "game/player/player_controller.h"

namespace {

using namespace gw;

constexpr float kFrame = 1.0f / 60;
constexpr int kSettleFrames = 60;
constexpr Vec3i kCubes{10, 20, 10};
constexpr Vec3 kStandsAt{-2.25f, 0.25f, 20.25f};  // the player starts at z = -4 looking along +z

bool catalogueLoaded() { return LoadedCatalogue::loadShipped(); }

bsContainerData twoThousandCubes() {
  bsContainerData data;
  bsGroupData& group = data.GroupList.emplace_back();
  std::int32_t id = 1;
  for (int x = 0; x < kCubes.x; ++x)
    for (int y = 0; y < kCubes.y; ++y)
      for (int z = 0; z < kCubes.z; ++z)
        group.gParts.push_back({.pPosition = Vec3{float(x), float(y), float(z)} * 0.5f, .Id = "Cube", .piId = id++});
  return data;
}

class CopyScene {
 public:
  CopyScene() {
    setLogToStderr(false);
    world_.addSystem(RenderSystem::createHeadless());
    world_.addSystem(std::make_unique<InputSystem>(loadDesktopBindings()));
    UiSystem::install(world_);
    world_.setBuildList({sandboxScene()});
    world_.loadSceneNow(0);
    feed_ = VirtualInput::openFeed();
  }

  // False when the construction cannot be built or the look ray does not find it.
  bool standConstructionInView() {
    frames(kSettleFrames);
    before_ = groups();
    if (!twoThousandCubes().DeserializeAndInstantiate(kStandsAt).empty()) return false;
    frames(kSettleFrames);
    const RaycastHit hit = PlayerController::instance()->getLookHit();
    before_ = groups();
    return hit.collider && hit.collider->transform().parent() &&
           hit.collider->transform().parent()->gameObject().getComponent<bs_Structure>();
  }

  void frame() { world_.runFrame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void pressCopy() { feed_->press("Copy"); }
  void releaseCopy() { feed_->release("Copy"); }

  // Every group but the original's; then the original, set down by the pick-up a copy starts
  // with, comes to rest again.
  std::size_t removeCopies() {
    std::size_t removed = 0;
    for (bs_Group* group : groups())
      if (std::find(before_.begin(), before_.end(), group) == before_.end()) {
        destroy(&group->gameObject());
        ++removed;
      }
    frames(kSettleFrames);
    return removed;
  }

 private:
  std::vector<bs_Group*> groups() {
    std::vector<bs_Group*> found;
    for (GameObject* root : world_.activeScene().rootObjects())
      if (auto* group = root->getComponent<bs_Group>()) found.push_back(group);
    return found;
  }

  World world_;
  std::unique_ptr<VirtualInputFeed> feed_;
  std::vector<bs_Group*> before_;
};

// The frame of the press; taking the copy away again is not counted.
void BM_CopyFrame(benchmark::State& state) {
  if (!catalogueLoaded()) return state.SkipWithError("no catalogue");
  CopyScene scene;
  if (!scene.standConstructionInView()) return state.SkipWithError("the construction is not in view");
  for (auto _ : state) {
    scene.pressCopy();
    scene.frame();
    state.PauseTiming();
    scene.releaseCopy();
    const bool copied = scene.removeCopies() == 1;
    state.ResumeTiming();
    if (!copied) return state.SkipWithError("no copy was built");
  }
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameWithoutCopy(benchmark::State& state) {
  if (!catalogueLoaded()) return state.SkipWithError("no catalogue");
  CopyScene scene;
  if (!scene.standConstructionInView()) return state.SkipWithError("the construction is not in view");
  for (auto _ : state) scene.frame();
}
BENCHMARK(BM_FrameWithoutCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
