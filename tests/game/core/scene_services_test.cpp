// What a scene publishes (its managers) goes with it; what the run of the game holds (the player
// mode, the held items, the controls switch) outlives a scene reload, and a new World starts
// from the program's start values.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/game_object.h"
#include "game/building/build_manager.h"
#include "game/building/qm_selection.h"
#include "game/core/event_manager.h"
#include "game/core/global_constants.h"
#include "game/core/mode_controller.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

void addBusAndModeHolder() {
  GameObject* core = GameObject::create("GameCore");
  core->addComponent<EventManager>();
  core->addComponent<ModeController>();
}

void expectStartValues() {
  EXPECT_EQ(ModeController::mode(), PlayerMode::Normal);
  EXPECT_EQ(QMSelection::items()[0], nullptr);
  EXPECT_EQ(QMSelection::selectedSlot(), -1);
  EXPECT_EQ(QMSelection::selectedItem(), nullptr);
  EXPECT_TRUE(Game::ActiveControls());
}

TEST(SceneServices, AReloadDropsTheManagersAndKeepsTheRunsStateWhichANewWorldStartsAfresh) {
  {
    TestWorld t;
    t.world().setBuildList({{"building",
                             [](Scene&) {
                               addBusAndModeHolder();
                               GameObject::create("BuildManager")->addComponent<BuildManager>();
                             }},
                            {"empty", [](Scene&) { addBusAndModeHolder(); }}});
    t.world().loadSceneNow(0);
    t.step();
    ASSERT_TRUE(BuildManager::instance());
    expectStartValues();
    ModeController::setMode(PlayerMode::BuildTool);
    QMSelection::items()[0] = std::make_shared<QMBItem>(QMBItem{1, QMBItem::qmbTypes::Block});
    QMSelection::selectedSlot() = 0;
    Game::ActiveControls() = false;

    t.world().loadSceneNow(1);
    t.step();
    EXPECT_FALSE(BuildManager::instance());
    EXPECT_EQ(ModeController::mode(), PlayerMode::BuildTool);
    EXPECT_NE(QMSelection::items()[0], nullptr);
    EXPECT_EQ(QMSelection::selectedSlot(), 0);
    EXPECT_FALSE(Game::ActiveControls());
  }
  TestWorld next;
  next.step();
  expectStartValues();
}

}  // namespace
}  // namespace gw::test
