#pragma once
// What the building benchmarks stand on: a grounded serpentine group of the catalogue's cube,
// and a scene whose build manager holds a block, its camera aimed from above.
#include <chrono>
#include <memory>
#include <vector>

#include "bench/catalogue_blocks.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_input.h"
#include "engine/math/quat.h"
#include "engine/math/vec3i.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/qm_selection.h"
#include "game/core/event_manager.h"
#include "game/core/mode_controller.h"

namespace bench {

inline constexpr float kFrame = 0.02f;
inline constexpr int kRowLength = 100;

// Grid cells of a serpentine of `count` cells: rows along x two cells apart, each joined to the
// next by one cell at the row's end.
inline std::vector<gw::Vec3i> serpentine(int count) {
  std::vector<gw::Vec3i> cells;
  for (int row = 0; static_cast<int>(cells.size()) < count; ++row) {
    const bool forward = row % 2 == 0;
    for (int i = 0; i < kRowLength && static_cast<int>(cells.size()) < count; ++i)
      cells.push_back({forward ? i : kRowLength - 1 - i, 0, 2 * row});
    if (static_cast<int>(cells.size()) < count) cells.push_back({forward ? kRowLength - 1 : 0, 0, 2 * row + 1});
  }
  return cells;
}

// One grounded (so kinematic) group of cubes on a serpentine, at the world origin.
struct Serpentine {
  bs_Group* group = nullptr;
  std::vector<bs_Structure*> blocks;

  explicit Serpentine(int count) {
    group = gw::GameObject::create("Group1")->addComponent<bs_Group>();
    for (const gw::Vec3i& cell : serpentine(count)) {
      blocks.push_back(&placeBlock("BlockCube", cell.toVec3() * 0.5f));
      blocks.back()->grounded = blocks.size() == 1;
      group->Attach(*blocks.back(), blocks.size() == 1);
    }
  }
  bs_Structure& middle() const { return *blocks[blocks.size() / 2]; }
};

// Input, the mode holder, a camera and the build manager holding `heldRecord` in mode BuildTool.
struct BuildingScene {
  std::unique_ptr<gw::World> world = std::make_unique<gw::World>();
  std::unique_ptr<gw::VirtualInputFeed> feed;
  gw::Camera* camera = nullptr;
  BuildManager* manager = nullptr;

  BuildingScene(const GameCatalogue& catalogue, const char* heldRecord) {
    world->addSystem(std::make_unique<gw::InputSystem>());
    feed = gw::VirtualInput::openFeed();
    gw::GameObject* bus = gw::GameObject::create("Bus");
    bus->addComponent<EventManager>();
    bus->addComponent<ModeController>();
    gw::GameObject* view = gw::GameObject::create("Main Camera");
    view->setTag(gw::Camera::kMainCameraTag);
    camera = view->addComponent<gw::Camera>();
    manager = gw::GameObject::create("BuildManager")->addComponent<BuildManager>();
    manager->cObjects = catalogue.cObjects;
    manager->cTools = catalogue.cTools;
    world->runFrame(kFrame);
    for (std::size_t i = 0; i < manager->cObjects.size(); ++i)
      if (manager->cObjects[i].name() == heldRecord)
        QMSelection::items()[0] =
            std::make_shared<QMBItem>(QMBItem{static_cast<std::int16_t>(i), QMBItem::qmbTypes::Block});
    QMSelection::selectedSlot() = 0;
    ModeController::setMode(PlayerMode::BuildTool);
  }
  ~BuildingScene() {
    feed.reset();
    world.reset();
  }

  BuildingScene(const BuildingScene&) = delete;
  BuildingScene& operator=(const BuildingScene&) = delete;

  void aimDownAt(const bs_Structure& block) {
    const gw::Vec3 top = block.transform().position() + gw::Vec3{0, 0.25f, 0};
    camera->transform().setPositionAndRotation(top + gw::Vec3{0, 3, 0}, gw::Quat::lookRotation(gw::Vec3::down()));
  }
  void frame() { world->runFrame(kFrame); }
  double frameMilliseconds() {
    const auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  // Pressed for one frame and released in the next.
  void tap(const char* button) {
    feed->press(button);
    frame();
    feed->release(button);
    frame();
  }
};

}  // namespace bench
