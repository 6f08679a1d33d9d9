// Costs of undo: the frame in which "Undo" takes back the removal that cut a large grounded
// group in two (the halves join again and the block comes back), and the frame after it, in
// which the physics takes the joined body in. Every iteration "Redo" first cuts the group again,
// outside the timing. Groups are rows of 100 of the catalogue's own cube, joined at alternate
// ends, cut in the middle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/catalogue_blocks.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/core/event_manager.h"
#include "game/core/mode_controller.h"
#include "game/tools/qm_selection.h"

namespace {

using namespace gw;

constexpr float kFrame = 0.02f;
constexpr int kRow = 100;

// The blocks of one grounded group: rows along x two cells apart, each row's end joined to the
// next row by one cube; the middle block is the one the player removes.
std::vector<bs_Structure*> groundedRows(int count) {
  auto* group = GameObject::create("Group1")->addComponent<bs_Group>();
  std::vector<bs_Structure*> blocks;
  auto add = [&](int x, int z) {
    blocks.push_back(&bench::placeBlock("BlockCube", Vec3{0.5f * static_cast<float>(x), 0, 0.5f * static_cast<float>(z)}));
    blocks.back()->grounded = blocks.size() == 1;
    group->Attach(*blocks.back(), blocks.size() == 1);
  };
  for (int row = 0; static_cast<int>(blocks.size()) < count; ++row) {
    const bool east = row % 2 == 0;
    for (int i = 0; i < kRow && static_cast<int>(blocks.size()) < count; ++i) add(east ? i : kRow - 1 - i, 2 * row);
    if (static_cast<int>(blocks.size()) < count) add(east ? kRow - 1 : 0, 2 * row + 1);
  }
  return blocks;
}

// The scene of one iteration run: input, mode holder, camera and the build manager holding a cube.
class UndoScene {
 public:
  explicit UndoScene(const GameCatalogue& catalogue) {
    world_->addSystem(std::make_unique<InputSystem>());
    feed_ = VirtualInput::openFeed();
    GameObject* bus = GameObject::create("Bus");
    bus->addComponent<EventManager>();
    bus->addComponent<ModeController>();
    GameObject* view = GameObject::create("Main Camera");
    view->setTag(Camera::kMainCameraTag);
    camera_ = view->addComponent<Camera>();
    manager_ = GameObject::create("BuildManager")->addComponent<BuildManager>();
    manager_->cObjects = catalogue.cObjects;
    manager_->cTools = catalogue.cTools;
    world_->runFrame(kFrame);
    for (std::size_t i = 0; i < manager_->cObjects.size(); ++i)
      if (manager_->cObjects[i].name() == "BlockCube")
        QMSelection::items[0] =
            std::make_shared<QMBItem>(QMBItem{static_cast<std::int16_t>(i), QMBItem::qmbTypes::Block});
    QMSelection::selectedSlot = 0;
    ModeController::setMode(PlayerMode::BuildTool);
  }
  ~UndoScene() {
    feed_.reset();
    world_.reset();
    QMSelection::items = {};
    QMSelection::selectedSlot = -1;
    ModeController::mode = PlayerMode::Normal;
  }
  UndoScene(const UndoScene&) = delete;
  UndoScene& operator=(const UndoScene&) = delete;

  void aimDownAt(const bs_Structure& block) {
    const Vec3 top = block.transform().position() + Vec3{0, 0.25f, 0};
    camera_->transform().setPositionAndRotation(top + Vec3{0, 3, 0}, Quat::lookRotation(Vec3::down()));
  }
  void frame() { world_->runFrame(kFrame); }
  void press(const char* button) { feed_->press(button); }
  void release(const char* button) { feed_->release(button); }
  double timedFrame() {
    const auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const BuildManager& manager() const { return *manager_; }

 private:
  std::unique_ptr<World> world_ = std::make_unique<World>();
  std::unique_ptr<VirtualInputFeed> feed_;
  Camera* camera_ = nullptr;
  BuildManager* manager_ = nullptr;
};

void tap(UndoScene& scene, const char* button) {
  scene.press(button);
  scene.frame();
  scene.release(button);
  scene.frame();
}

void undoFrameThatRejoinsAHalvedGroup(benchmark::State& state) {
  if (!bench::catalogue()) return state.SkipWithError("no catalogue");
  UndoScene scene(*bench::catalogue());
  const std::vector<bs_Structure*> blocks = groundedRows(static_cast<int>(state.range(0)));
  scene.aimDownAt(*blocks[blocks.size() / 2]);
  scene.frame();
  scene.frame();
  tap(scene, "Remove");
  tap(scene, "Undo");
  if (scene.manager().history.redoSteps() != 1) return state.SkipWithError("the removal was not undone");
  double nextFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tap(scene, "Redo");
    scene.press("Undo");
    state.ResumeTiming();
    scene.frame();
    state.PauseTiming();
    scene.release("Undo");
    nextFrames += scene.timedFrame();
    state.ResumeTiming();
  }
  state.counters["next_frame_ms"] = benchmark::Counter(nextFrames / static_cast<double>(state.iterations()));
  if (scene.manager().history.redoSteps() != 1) state.SkipWithError("an undo did not take the removal back");
}
BENCHMARK(undoFrameThatRejoinsAHalvedGroup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
