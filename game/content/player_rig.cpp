#include "game/content/player_rig.h"

#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/global_constants.h"
#include "game/player/player_controller.h"
#include "game/player/rotateonmouse.h"

namespace {

constexpr gw::Vec3 kEyes{0, 1.6f, 0};
// Out in front and below the eyes, where a held tool shows at the right of the view.
constexpr gw::Vec3 kHand{0.45f, -0.42f, 0.85f};
// Heavy enough that the jump impulse lifts the player a little under two units.
constexpr float kPlayerMass = 3;

gw::GameObject& node(const char* name, gw::Transform& parent, gw::Vec3 localPosition = {}) {
  gw::GameObject& child = *gw::GameObject::create(name, &parent);
  child.transform().setLocalPosition(localPosition);
  return child;
}

void addBody(PlayerRig& rig) {
  rig.player->addComponent<gw::CapsuleCollider>(
      gw::CapsuleColliderDef{.center = {0, 0.9f, 0}, .radius = 0.4f, .height = 1.8f});
  rig.body = rig.player->addComponent<gw::Rigidbody>(gw::RigidbodyDef{.mass = kPlayerMass, .freezeRotation = true});
}

void addCamera(PlayerRig& rig) {
  gw::GameObject& view = node("Camera", rig.player->transform(), kEyes);
  view.setTag(gw::Camera::kMainCameraTag);
  rig.camera = view.addComponent<gw::Camera>();
  rig.cameraNode = &view.transform();

  rig.connectToolView = &node("ConnectToolView", view.transform());
  rig.connectToolView->setActive(false);
  rig.toolsParent = &node("ToolsParent", view.transform(), kHand).transform();
}

void addSeatCamera(PlayerRig& rig) {
  rig.seatCamera = rig.cameraNode->gameObject().addComponent<rotateonmouse>();
  rig.seatCamera->target = &node("SeatCameraTarget", rig.player->transform(), kEyes).transform();
  rig.seatCamera->mask = GlobalConstants::buildLayer;
  rig.seatCamera->setEnabled(false);
}

}  // namespace

PlayerRig buildPlayerRig(gw::Vec3 position) {
  PlayerRig rig;
  rig.player = gw::GameObject::create("Player");
  rig.player->setTag("Player");
  rig.player->setLayer(GlobalConstants::playerLayerIndex);
  rig.player->transform().setPosition(position);
  addBody(rig);
  addCamera(rig);
  addSeatCamera(rig);

  rig.controller = rig.player->addComponent<PlayerController>();
  rig.controller->m_cameraNode = rig.cameraNode;
  rig.controller->cam_vehicle_controller = rig.seatCamera;
  // A walking pace: at the component's own limit of 1 unit a second crossing a build takes ages.
  rig.controller->moveSpeed = 4;
  // The player's own layer: its capsule is never the ground it stands on.
  rig.controller->nongroundLayers = GlobalConstants::playerLayer;
  return rig;
}
