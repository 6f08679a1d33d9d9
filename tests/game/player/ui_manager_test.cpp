// The interface manager's panels following the player mode, and the billboard facing the camera.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/camera.h"
#include "game/core/event_manager.h"
#include "game/core/mode_controller.h"
#include "game/player/billboard.h"
#include "game/player/ui_manager.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

// Checks that the interface manager shows and hides its panels as the player mode changes, and
// that a billboard turns toward the camera. SetUp spawns the event and mode components and a
// manager whose panel fields all point to fresh child objects. A test forces the panels into a
// known state, sets a mode through ModeController and reads the active flags back by column. The
// column order is the only link between the panels and the expected tables, so both have to change
// together.
class InterfaceTest : public ::testing::Test {
 protected:
  // The columns of the panel table, in the order the manager applies them.
  static constexpr int kColumns = 4;

  void SetUp() override {
    GameObject& bus = t.spawn("Bus");
    bus.addComponent<EventManager>();
    bus.addComponent<ModeController>();
    ui = t.spawn("Interface").addComponent<UIManager>();
    // Pointers to members let one loop give each listed field a panel of its own; the list is
    // longer than the four columns because the manager has more panels than the mode table covers.
    for (auto field : {&UIManager::buildmodeExpandControls, &UIManager::playerControlsCanvas,
                       &UIManager::VehControlsCanvas, &UIManager::ControlsEM_LP_CT, &UIManager::ControlsLift,
                       &UIManager::RotatorConfigWindow, &UIManager::MotorConfigWindow, &UIManager::SaveLoadWindow})
      ui->*field = &t.spawn("Panel", &ui->gameObject());
  }

  std::array<GameObject*, kColumns> columns() const {
    return {ui->buildmodeExpandControls.get(), ui->playerControlsCanvas.get(), ui->VehControlsCanvas.get(),
            ui->ControlsEM_LP_CT.get()};
  }
  std::array<bool, kColumns> shown() const {
    std::array<bool, kColumns> state{};
    for (int i = 0; i < kColumns; ++i) state[i] = columns()[i]->activeSelf();
    return state;
  }
  // Also sets ControlsLift, which is no column, so that a test can see whether a mode change
  // disturbs it.
  void setAll(bool shown) {
    for (GameObject* panel : columns()) panel->setActive(shown);
    ui->ControlsLift->setActive(shown);
  }

  TestWorld t;
  UIManager* ui = nullptr;
};

TEST_F(InterfaceTest, ShowsThePanelsOfEachModeAndLeavesTheRestAsTheyWere) {
  constexpr int S = 1, H = 0, K = -1;  // show, hide, keep
  struct Case {
    PlayerMode mode;
    std::array<int, kColumns>
        panels;  // buildmodeExpandControls, playerControlsCanvas, VehControlsCanvas, ControlsEM_LP_CT
  };
  // Runs the manager's first frame before the modes change, so that its start-up cannot overwrite
  // a state set by the loop.
  t.step();
  for (const Case c : {Case{PlayerMode::Normal, {H, S, H, H}}, Case{PlayerMode::inSeat, {H, H, S, K}},
                       Case{PlayerMode::BuildTool, {S, S, H, S}}, Case{PlayerMode::ConnectTool, {H, S, H, S}},
                       Case{PlayerMode::LiftPlace, {K, K, K, K}}}) {
    // One starting state could not tell a kept panel from a hidden or shown one. In inSeat the
    // fourth column must stay hidden when it began hidden and shown when it began shown.
    for (const bool before : {false, true}) {
      setAll(before);
      // No step follows, so the panels have to change within this call and not a frame later.
      ModeController::setMode(c.mode);
      for (int i = 0; i < kColumns; ++i) {
        const bool expected = c.panels[i] == K ? before : c.panels[i] == S;
        EXPECT_EQ(shown()[i], expected) << "mode " << static_cast<int>(c.mode) << ", column " << i
                                        << (before ? ", all shown before" : ", all hidden before");
      }
      EXPECT_EQ(ui->ControlsLift->activeSelf(), before) << "the lift controls are the player's";
    }
  }
}

TEST_F(InterfaceTest, MatchesTheModeLeftOverFromTheLastSceneOnTheFirstFrame) {
  // The mode is set before the first frame and not again, so the panels can match only if the
  // manager reads the current mode when it starts.
  ModeController::setMode(PlayerMode::BuildTool);
  setAll(false);
  t.step();
  EXPECT_EQ(UIManager::instance().get(), ui);
  EXPECT_EQ(shown(), (std::array<bool, kColumns>{true, true, false, true}));
}

TEST_F(InterfaceTest, ADisabledManagerNoLongerFollowsTheMode) {
  t.step();
  // Normal hides the first panel while the manager still listens; BuildTool would show it again,
  // so a panel that stays hidden proves the manager has stopped.
  ModeController::setMode(PlayerMode::Normal);
  ui->setEnabled(false);
  ModeController::setMode(PlayerMode::BuildTool);
  EXPECT_FALSE(ui->buildmodeExpandControls->activeSelf());
}

TEST(BillboardTest, TurnsItsFaceToTheCameraEveryPhysicsStep) {
  TestWorld t;
  GameObject& view = t.spawn("Main Camera");
  view.setTag(Camera::kMainCameraTag);
  view.addComponent<Camera>();
  view.transform().setPosition({3, 2, -4});
  GameObject& sign = t.spawn("Sign");
  sign.transform().setPosition({0, 2, 0});
  sign.addComponent<Billboard>();
  t.step();
  // From sign to camera is (3, 0, -4), of length 5, so the expected facing is (0.6, 0, -0.8). Both
  // stand at height 2, which keeps the facing level.
  EXPECT_NEAR(distance(sign.transform().forward(), Vec3{3, 0, -4}.normalized()), 0, 1e-4f);

  view.transform().setPosition({0, 2, 5});
  t.step();
  EXPECT_NEAR(distance(sign.transform().forward(), Vec3::forward()), 0, 1e-4f);
}

}  // namespace
}  // namespace gw::test
