#pragma once
// The player in the building scene: the real rig standing on the ground at the origin facing
// +z, its camera the main one, the interface manager with one panel object per field, and
// stand-ins for the seat and toggle-button blocks and the advertising manager that record what
// they are asked. Blocks are put in front of the player's eyes, their collider on a child as the
// real blocks have it.
#include "engine/physics/rigidbody.h"
#include "game/ads/ads_manager.h"
#include "game/content/player_rig.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/bs_toggle_button.h"
#include "game/player/player_controller.h"
#include "game/player/rotateonmouse.h"
#include "game/player/ui_manager.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {

// Takes the player as a seat does: held still while seated.
class StandInSeat : public bs_Seat {
 public:
  bool PlayerEnter(GameObject& player) override {
    ++entered;
    if (accepts) player.getComponent<Rigidbody>()->setKinematic(true);
    return accepts;
  }
  void PlayerExit(GameObject& player) override {
    ++exited;
    player.getComponent<Rigidbody>()->setKinematic(false);
  }

  bool accepts = true;
  int entered = 0;
  int exited = 0;
};

class StandInToggleButton : public bs_ToggleButton {
 public:
  void SwitchState() override { ++flips; }
  int flips = 0;
};

class StandInAdsManager : public AdsManager {
 public:
  void InsterialShow() override { ++interstitials; }
  int interstitials = 0;
};

class PlayerFixture : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    camera->gameObject().setActive(false);  // the player's own camera is the main one
    buildInterface();
    rig = buildPlayerRig();
    camera = rig.camera;
    t.step(5);  // the player starts and settles on the ground
  }

  void buildInterface() {
    ui = t.spawn("Interface").addComponent<UIManager>();
    ui->playerControlsCanvas = &panel("playerControlsCanvas");
    ui->VehControlsCanvas = &panel("VehControlsCanvas");
    ui->ControlsEM_LP_CT = &panel("ControlsEM_LP_CT");
    ui->ControlsLift = &panel("ControlsLift");
    ui->RotatorConfigWindow = &panel("RotatorConfigWindow");
    ui->MotorConfigWindow = &panel("MotorConfigWindow");
    ui->SaveLoadWindow = &panel("SaveLoadWindow");
    ui->buildmodeExpandControls = &panel("buildmodeExpandControls");
    ui->ControlsLift->setActive(false);
  }
  GameObject& panel(const char* name) { return t.spawn(name, &ui->gameObject()); }

  Vec3 eyes() const { return rig.cameraNode->position(); }

  // An object `distance` straight ahead of the eyes whose collider (a cube of edge `size`, on
  // `layer`) sits on its child 0.
  GameObject& objectAhead(float distance, float size = 0.5f, int layer = GlobalConstants::buildLayerIndex) {
    GameObject& block = t.spawn("Block");
    block.transform().setPosition(eyes() + Vec3{0, 0, distance});
    GameObject& body = t.spawn("Body", &block);
    body.setLayer(layer);
    body.addComponent<BoxCollider>(BoxColliderDef{.size = Vec3::one() * size});
    return block;
  }
  template <class T>
  T& blockAhead(float distance, float size = 0.5f) {
    return *objectAhead(distance, size).addComponent<T>();
  }

  bool seated() const { return ModeController::mode() == PlayerMode::inSeat; }

  PlayerRig rig;
  UIManager* ui = nullptr;
};

}  // namespace gw::test
