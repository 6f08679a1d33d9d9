// Costs of the game's sandbox scene as the game runs it (renderer, input with the desktop
// bindings, UI drawn as the overlay, silent audio): a frame with 2,000 placed blocks, headless
// and drawn offscreen through OpenGL, with the catalogue window closed and open; and the
// player's look ray into a 10,000-block group beside a bare physics ray cast along the same
// line. Blocks are copies of the catalogue's own cube, in grounded groups as placement on the
// ground makes them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/ui_overlay.h"
#include "engine/audio/audio_system.h"
#include "engine/input/binding_table.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/catalogue_records.h"
#include "game/building/qm_selection.h"
#include "game/content/loaded_catalogue.h"
#include "game/content/sandbox_scene.h"
#include "game/core/global_constants.h"
#include "game/core/mode_controller.h"
#include "game/player/player_controller.h"
#include "game/tools/ui_catalogue_toggle.h"

namespace {

using namespace gw;

constexpr float kFrame = 1.0f / 60;  // what headless runs of the game step
constexpr int kSettleFrames = 60;    // the starting items are in, the physics asleep
constexpr float kCell = 0.5f;

// False, after the loader's error line, when assets/catalogue.json cannot be read.
bool catalogueLoaded() { return LoadedCatalogue::loadShipped(); }

// A grounded group of cubes filling `cells` grid cells from the ground cell whose centre is
// `firstCell`, as placing them one against another from the ground leaves it. The mass is
// worked out once, with the last block, rather than at every attach.
bs_Group& cubeBox(Vec3i cells, Vec3 firstCell, int id) {
  const gw::Template& cube = *findBlockRecord(LoadedCatalogue::get()->cObjects, "BlockCube")->BlockTemplate();
  GameObject* object = GameObject::create("Group" + std::to_string(id));
  object->transform().setPosition(firstCell);
  auto* group = object->addComponent<bs_Group>();
  group->ID = id;
  const int count = cells.x * cells.y * cells.z;
  for (int i = 0; i < count; ++i) {
    const Vec3i cell{i % cells.x, i / cells.x % cells.y, i / (cells.x * cells.y)};
    auto* block = instantiate(cube, firstCell + cell.toVec3() * kCell, Quat::identity())->getComponent<bs_Structure>();
    block->grounded = i == 0;
    group->Attach(*block, i + 1 == count);
  }
  return *group;
}

// The sandbox with the systems the game adds, in the game's order: the renderer first (it pumps
// the window's events), the input the UI reads, the UI, the sound.
class Sandbox {
 public:
  explicit Sandbox(std::unique_ptr<RenderSystem> renderer) : render_(*renderer) {
    world_.addSystem(std::move(renderer));
    auto input = std::make_unique<InputSystem>(loadDesktopBindings());
    input->pointerCapture().setMouseLook(true);
    world_.addSystem(std::move(input));
    UiSystem& ui = UiSystem::install(world_);
    ui.setScreenSize({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    overlay_.emplace(ui);
    render_.addOverlay(*overlay_);
    world_.addSystem(AudioSystem::createSilent());
    world_.setBuildList({sandboxScene()});
    world_.loadSceneNow(0);
    feed_ = VirtualInput::openFeed();
  }
  ~Sandbox() {
    feed_.reset();
    render_.removeOverlay(*overlay_);
  }

  void frame() { world_.runFrame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // "Catalogue" pressed for one frame, as its key does.
  void tapCatalogue() {
    feed_->press("Catalogue");
    frame();
    feed_->release("Catalogue");
    frame();
  }
  bool catalogueOpen() {
    for (const GameObject* root : world_.activeScene().rootObjects())
      if (const auto* toggle = root->getComponentInChildren<uiCatalogueToggle>(true)) return toggle->isOpen();
    return false;
  }
  RenderSystem& render() { return render_; }

 private:
  World world_;
  RenderSystem& render_;
  std::optional<app::UiOverlay> overlay_;
  std::unique_ptr<VirtualInputFeed> feed_;
};

// 2,000 cubes in four grounded groups of 10 x 5 x 10, side by side in front of the player
// (who starts at z = -4 looking along +z).
void placeTwoThousandCubes() {
  for (int g = 0; g < 4; ++g) cubeBox({10, 5, 10}, {-10.75f + 5.5f * static_cast<float>(g), 0.25f, 4.25f}, g + 1);
}

// One frame of the sandbox holding 2,000 blocks (or none, for comparison), catalogue window
// closed (0) or open (1).
void runSandboxFrames(benchmark::State& state, std::unique_ptr<RenderSystem> renderer) {
  Sandbox sandbox(std::move(renderer));
  const bool withBlocks = state.range(0) != 0;
  if (withBlocks) placeTwoThousandCubes();
  sandbox.frames(kSettleFrames);
  const bool open = state.range(1) != 0;
  if (open) sandbox.tapCatalogue();
  if (sandbox.catalogueOpen() != open) return state.SkipWithError("the catalogue window did not open");
  const bool drawn = !sandbox.render().isHeadless();
  for (auto _ : state) {
    sandbox.frame();
    if (drawn) sandbox.render().finishGpuWork();
  }
  state.counters["draw_calls"] = sandbox.render().lastFrameStats().drawCalls;
  state.SetLabel(std::string(withBlocks ? "2,000 blocks" : "no blocks") +
                 (open ? ", catalogue open" : ", catalogue closed"));
}

void sandboxFrameHeadless(benchmark::State& state) {
  if (!catalogueLoaded()) return state.SkipWithError("no catalogue");
  runSandboxFrames(state, RenderSystem::createHeadless());
}
BENCHMARK(sandboxFrameHeadless)->ArgsProduct({{2000, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// SDL's offscreen driver with the OpenGL renderer; skipped, with the reason, where no context
// can be made.
void sandboxFrameOffscreen(benchmark::State& state) {
  if (!catalogueLoaded()) return state.SkipWithError("no catalogue");
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  std::unique_ptr<RenderSystem> renderer =
      RenderSystem::createWindowed({.title = "sandbox bench", .vsync = false}, error);
  if (!renderer) return state.SkipWithError(("no OpenGL context offscreen: " + error).c_str());
  runSandboxFrames(state, std::move(renderer));
}
BENCHMARK(sandboxFrameOffscreen)->ArgsProduct({{2000, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the look ray ----

// The headless sandbox with a grounded 100 x 10 x 10 group of cubes (50 wide, 5 high, 5 deep)
// filling the player's view; false when the look ray misses it.
bool sandboxFacingTenThousandCubes(std::optional<Sandbox>& sandbox) {
  sandbox.emplace(RenderSystem::createHeadless());
  cubeBox({100, 10, 10}, {-24.75f, 0.25f, 2.25f}, 1);
  sandbox->frames(kSettleFrames);
  const RaycastHit hit = PlayerController::instance()->getLookHit();
  return hit.collider && hit.collider->transform().parent() &&
         hit.collider->transform().parent()->gameObject().getComponent<bs_Structure>();
}

void lookHitIntoTenThousandCubes(benchmark::State& state) {
  if (!catalogueLoaded()) return state.SkipWithError("no catalogue");
  std::optional<Sandbox> sandbox;
  if (!sandboxFacingTenThousandCubes(sandbox)) return state.SkipWithError("the look ray misses the group");
  const PlayerController& player = *PlayerController::instance();
  for (auto _ : state) benchmark::DoNotOptimize(player.getLookHit());
}
BENCHMARK(lookHitIntoTenThousandCubes)->Unit(benchmark::kMicrosecond);

// The same line and layers straight through the physics query, without finding the camera.
void bareRaycastIntoTenThousandCubes(benchmark::State& state) {
  if (!catalogueLoaded()) return state.SkipWithError("no catalogue");
  std::optional<Sandbox> sandbox;
  if (!sandboxFacingTenThousandCubes(sandbox)) return state.SkipWithError("the look ray misses the group");
  const Transform& view = Camera::main()->transform();
  const Vec3 origin = view.position();
  const Vec3 direction = view.forward();
  const auto buildLayer = static_cast<LayerMask>(GlobalConstants::buildLayer);
  RaycastHit hit;
  for (auto _ : state)
    benchmark::DoNotOptimize(Physics::raycast(origin, direction, hit, PlayerController::kLookRange, buildLayer));
}
BENCHMARK(bareRaycastIntoTenThousandCubes)->Unit(benchmark::kMicrosecond);

}  // namespace
