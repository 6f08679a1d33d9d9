#pragma once
// A building scene for the build manager's suites: static ground on the build layer with its
// top at y = 0, the main camera (tests point it), the event bus and mode holder, the build
// manager with the real catalogue, and the virtual input driven by the test. One frame is one
// physics step, so one step is one preview update.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_group.h"
#include "game/building/bs_preview.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/construction_container.h"
#include "game/building/mutils.h"
#include "game/building/qm_selection.h"
#include "game/content/block_templates.h"
#include "game/content/catalogue.h"
#include "game/core/event_manager.h"
#include "game/core/global_constants.h"
#include "game/core/mode_controller.h"
#include "game/persistence/save_records.h"
#include "tests/game/support/construction_fixture.h"
#include "tests/support/test_world.h"

namespace gw::test {

class BuildFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!catalogue) catalogue = loadGameCatalogue();
  }

  void SetUp() override {
    ASSERT_TRUE(catalogue) << "the real catalogue did not load";
    Random::seed(7);
    t.world().addSystem(std::make_unique<InputSystem>());
    feed = VirtualInput::openFeed();

    GameObject& bus = t.spawn("Bus");
    bus.addComponent<EventManager>();
    bus.addComponent<ModeController>();

    GameObject& ground = t.spawn("Ground");
    ground.setLayer(GlobalConstants::buildLayerIndex);
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>(BoxColliderDef{.size = {200, 1, 200}});

    GameObject& view = t.spawn("Main Camera");
    view.setTag(Camera::kMainCameraTag);
    camera = view.addComponent<Camera>();

    manager = t.spawn("BuildManager").addComponent<BuildManager>();
    manager->bearingId = catalogue->bearingId;
    manager->cObjects = catalogue->cObjects;
    manager->cTools = catalogue->cTools;
    recordBlockSettings(t.world().activeScene());

    for (auto& item : QMSelection::items()) item = std::make_shared<QMBItem>();
    t.step();  // the manager publishes itself, the mode holder announces the mode
  }

  // ---- what the player holds ----

  std::int16_t blockIndex(std::string_view recordName) const {
    for (std::size_t i = 0; i < manager->cObjects.size(); ++i)
      if (manager->cObjects[i].name() == recordName) return static_cast<std::int16_t>(i);
    ADD_FAILURE() << "no block record " << recordName;
    return 0;
  }

  // Slot 0 takes the block and is selected; the mode becomes BuildTool.
  void hold(std::string_view recordName) {
    *QMSelection::items()[0] = {blockIndex(recordName), QMBItem::qmbTypes::Block};
    QMSelection::selectedSlot() = 0;
    ModeController::setMode(PlayerMode::BuildTool);
  }

  // A block made for one test, appended to the catalogue and held.
  void holdExtra(const CatalogueBlockEntry& entry) {
    manager->cObjects.emplace_back(
        entry.name,
        bsObjectData::Fields{.icon = nullptr, .shortName = entry.shortName, .blockTemplate = makeBlockTemplate(entry)});
    hold(entry.name);
  }

  void holdLift() {
    for (std::size_t i = 0; i < manager->cTools.size(); ++i) {
      if (manager->cTools[i].Type() != EquipmentTypes::Lift) continue;
      *QMSelection::items()[1] = {static_cast<std::int16_t>(i), QMBItem::qmbTypes::Tool};
      QMSelection::selectedSlot() = 1;
      ModeController::setMode(PlayerMode::LiftPlace);
      return;
    }
    ADD_FAILURE() << "the catalogue has no lift tool";
  }

  // ---- aiming and pressing ----

  void look(Vec3 from, Vec3 at) { camera->transform().setPositionAndRotation(from, Quat::lookRotation(at - from)); }
  // At a point on a surface, from `distance` out along its normal.
  void aimAt(Vec3 point, Vec3 normal, float distance = 3) { look(point + normal * distance, point); }
  // At the face of the block whose cell centre is `cell`.
  void aimAtFace(Vec3 cell, Vec3 normal) { aimAt(cell + normal * 0.25f, normal); }
  // At the ground, at the centre of the ground cell x, z (cell centres lie at 0.25 + 0.5 k).
  void aimAtGround(float x, float z) { aimAt({x, 0, z}, Vec3::up()); }

  // Pressed for one frame (all in the same frame), then released for one.
  void tap(std::initializer_list<const char*> buttons) {
    for (const char* b : buttons) feed->press(b);
    t.step();
    for (const char* b : buttons) feed->release(b);
    t.step();
  }
  void tap(const char* button) { tap({button}); }

  // Placing with the held item at the current aim, after the preview has caught up with it.
  void use() {
    t.step(2);
    tap("Use");
  }
  void remove() {
    t.step(2);
    tap("Remove");
  }

  // ---- building with cubes (cells of 0.5, the ground's cells centred at y = 0.25) ----

  static constexpr Vec3 kFirstCell{0.25f, 0.25f, 0.25f};

  bs_Structure* cubeOnGround(Vec3 cell = kFirstCell) {
    aimAtGround(cell.x, cell.z);
    use();
    return blockAt(cell);
  }
  // Against the face of the block in `cell` whose normal is `normal`.
  bs_Structure* cubeAgainst(Vec3 cell, Vec3 normal) {
    aimAtFace(cell, normal);
    use();
    return blockAt(cell + normal * 0.5f);
  }
  // The axes the orientation selectors index, in the order the building rules give them.
  static constexpr std::array<Vec3, 6> kOrientationAxes{Vec3::right(), Vec3::left(),    Vec3::up(),
                                                        Vec3::down(),  Vec3::forward(), Vec3::back()};

  // The orientation state (up +y, forward +z) that turns new blocks like the world's axes.
  void turnLikeTheWorld() {
    manager->normal_selector_idx = 2;
    manager->side_selector_idx = 4;
  }

  // n cubes in one group turned like the world, from kFirstCell along +x.
  std::vector<bs_Structure*> rowOfCubes(int n) {
    hold("BlockCube");
    turnLikeTheWorld();
    std::vector<bs_Structure*> row{cubeOnGround()};
    for (int i = 1; i < n; ++i) row.push_back(cubeAgainst(row.back()->transform().position(), Vec3::right()));
    return row;
  }

  // ---- what the scene holds ----

  // Not on its way out at the end of this frame, and not the preview.
  static bool counts(const GameObject& object) {
    for (const Transform* at = &object.transform(); at; at = at->parent())
      if (at->gameObject().isDestroyPending() || at->gameObject().name() == "prev") return false;
    return true;
  }

  template <class T>
  std::vector<T*> live() {
    std::vector<T*> found;
    for (GameObject* root : t.world().activeScene().rootObjects())
      for (T* c : root->getComponentsInChildren<T>(true))
        if (counts(c->gameObject())) found.push_back(c);
    return found;
  }
  // Placed blocks, without the bearing objects mounted on them.
  std::vector<bs_Structure*> blocks() {
    std::vector<bs_Structure*> placed;
    for (bs_Structure* b : live<bs_Structure>())
      if (!b->gameObject().compareTag("Bearing")) placed.push_back(b);
    return placed;
  }
  std::vector<bs_Group*> groups() { return live<bs_Group>(); }

  bs_Structure* blockAt(Vec3 pivot) {
    for (bs_Structure* b : blocks())
      if (distance(b->transform().position(), pivot) < 0.01f) return b;
    return nullptr;
  }

  bs_preview* preview() const { return manager->previewObject.get(); }
  bool previewShown() const { return preview() && preview()->gameObject().activeSelf(); }

  // Each block is in at most one group's map, under all its cells, and that group is its
  // `group` and its parent; a block in no group stands at the top level; every entry names a
  // live block of that group under one of its own cells.
  void expectGroupInvariants() {
    const std::vector<bs_Group*> all = groups();
    for (const bs_Group* g : all) {
      expectMassAndCompoundMatchBlocks(*g);
      const std::size_t hinges = g->gameObject().getComponentsInChildren<bs_Bearing>().size() +
                                 g->gameObject().getComponentsInChildren<bs_Bearing_target>().size();
      EXPECT_EQ(static_cast<std::size_t>(g->hingeParts()), hinges)
          << g->gameObject().name() << " miscounts the bearings and targets below it";
      for (const auto& entry : g->group_parts) {
        // Named copies, not a structured binding: clang 14 cannot capture one in a lambda.
        const gw::Vec3i key = entry.key;
        const bs_Structure* block = entry.block;  // a dead one is a use after free under ASan
        EXPECT_EQ(block->group.get(), g);
        const bool ownCell = std::any_of(block->parts.begin(), block->parts.end(), [&](const StructurePart& p) {
          return mutils::partToGroupPoint(*block, p.pos, *g) == key;
        });
        EXPECT_TRUE(ownCell) << g->gameObject().name() << " keys a block under a cell it does not cover";
      }
    }
    for (const bs_Structure* b : blocks()) {
      int memberships = 0;
      for (const bs_Group* g : all) {
        const auto cells =
            static_cast<std::size_t>(std::count_if(g->group_parts.begin(), g->group_parts.end(),
                                                   [&](const CellMap::Entry& entry) { return entry.block == b; }));
        if (cells == 0) continue;
        ++memberships;
        EXPECT_EQ(cells, b->parts.size()) << b->gameObject().name() << " is not under all its cells";
        EXPECT_EQ(b->group.get(), g);
        EXPECT_EQ(b->transform().parent(), &g->transform());
      }
      EXPECT_LE(memberships, 1) << b->gameObject().name() << " is in several groups";
      if (memberships == 0) {
        EXPECT_EQ(b->transform().parent(), nullptr) << b->gameObject().name() << " is in no group";
      }
    }
  }

  static inline std::optional<GameCatalogue> catalogue;
  static constexpr float kDeckTop = 0.04f;  // above the deck's origin, as the shipped lift has it

  TestWorld t;
  std::unique_ptr<VirtualInputFeed> feed;
  Camera* camera = nullptr;
  BuildManager* manager = nullptr;
};

// A lift placed on the ground at kFirstCell, and building on its deck.
class LiftFixture : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    holdLift();
    aimAtGround(kFirstCell.x, kFirstCell.z);
    use();
    ASSERT_TRUE(manager->liftInstance);
    lift = manager->liftInstance.get();
    container = lift->getComponentInChildren<ConstructionContainer>();
    ASSERT_NE(container, nullptr);
    deck = &container->transform().find("Deck")->gameObject().transform();
  }

  // The centre of the first cell above the deck at deck-local x, z (0.25 + 0.5 k).
  Vec3 deckCell(float x, float z) const { return deck->position() + Vec3{x, 0.25f, z}; }
  void aimAtDeck(float x, float z) { aimAt(deck->position() + Vec3{x, kDeckTop, z}, Vec3::up()); }
  bs_Structure* cubeOnDeck(float x, float z) {
    aimAtDeck(x, z);
    use();
    return blockAt(deckCell(x, z));
  }

  GameObject* lift = nullptr;
  ConstructionContainer* container = nullptr;
  Transform* deck = nullptr;  // the shipped lift's deck, on its mover
};

}  // namespace gw::test
