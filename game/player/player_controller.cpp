#include "game/player/player_controller.h"

#include <optional>
#include <string>

#include "engine/input/virtual_input.h"
#include "engine/math/quat.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/application.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/log.h"
#include "engine/platform/open_url.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/ads/ads_manager.h"
#include "game/core/global_constants.h"
#include "game/core/mode_change.h"
#include "game/core/mode_controller.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/bs_toggle_button.h"
#include "game/player/rotateonmouse.h"
#include "game/player/ui_manager.h"
#include "game/settings/game_settings.h"

namespace {

constexpr int kTargetFrameRate = 60;
constexpr const char* kLiftTag = "lift";
// The ground probe: a sphere from above the feet, swept a little below them.
constexpr gw::Vec3 kGroundProbeStart{0, 1, 0};
constexpr float kGroundProbeRadius = 0.8f;
constexpr float kGroundProbeLength = 0.4f;
constexpr float kPropulsionForce = 200;
constexpr float kIdleInput = 0.1f;
constexpr float kIdleDamping = 0.7f;

// The main camera's view ray against `mask`; a miss (or no camera) leaves the collider none.
gw::RaycastHit viewHit(gw::LayerMask mask) {
  gw::RaycastHit hit;
  if (const gw::Camera* camera = gw::Camera::main()) {
    const gw::Transform& view = camera->transform();
    gw::Physics::raycast(view.position(), view.forward(), hit, PlayerController::kLookRange, mask);
  }
  return hit;
}

// Seats and buttons are found through a collider on a direct child of their object.
template <class T>
T* onParentOf(const gw::Collider& collider) {
  const gw::Transform* parent = collider.transform().parent();
  return parent ? parent->gameObject().getComponent<T>() : nullptr;
}

void showPanel(gw::GameObject* panel, bool shown) {
  if (panel && panel->activeSelf() != shown) panel->setActive(shown);
}

}  // namespace

bool PlayerController::canMove() const { return ModeController::mode() != PlayerMode::inSeat; }

gw::RaycastHit PlayerController::getLookHit() const {
  return viewHit(static_cast<gw::LayerMask>(GlobalConstants::buildLayer));
}

void PlayerController::onEnable() { EventManager::StartListening(GlobalConstants::Events::ModeSwitch, modeListener()); }

void PlayerController::onDisable() { EventManager::StopListening(GlobalConstants::Events::ModeSwitch, modeListener()); }

void PlayerController::HandleModeSwitchEvent(const EventPayload* eventParams) {
  const std::optional<ModeChange> change = ModeChange::from(eventParams);
  gw::Transform* view = m_cameraNode ? m_cameraNode->getChild(0) : nullptr;
  if (change && view) view->gameObject().setActive(change->state == PlayerMode::ConnectTool);
}

void PlayerController::start() {
  m_body = gameObject().getComponent<gw::Rigidbody>();
  if (!m_body) gw::logWarning("The player has no rigid body: it will not walk or jump");
  gw::Application::setTargetFrameRate(kTargetFrameRate);
  if (m_cameraNode) CamStartPos = m_cameraNode->localPosition();
}

void PlayerController::update() {
  handleUse();
  readMovement();
  look();
}

void PlayerController::handleUse() {
  if (!gw::VirtualInput::buttonDown("Use")) return;
  if (ModeController::mode() == PlayerMode::inSeat) {
    SeatInteraction(0);
  } else if (ModeController::mode() == PlayerMode::Normal) {
    useAimedObject();
  }
  // In the tool modes "Use" belongs to the build manager, the hammer and the connect tool.
}

void PlayerController::useAimedObject() {
  const gw::RaycastHit hit = getLookHit();
  if (!hit.collider) return;
  if (onParentOf<bs_Seat>(*hit.collider)) {
    SeatInteraction(1);
  } else if (bs_ToggleButton* button = onParentOf<bs_ToggleButton>(*hit.collider)) {
    button->SwitchState();
  }
}

void PlayerController::readMovement() {
  if (!canMove()) {
    moveInput = {};
    return;
  }
  checkGround();
  moveInput = {gw::VirtualInput::axis(move_horizontalAxis), gw::VirtualInput::axis(move_verticalAxis)};
  if (gw::VirtualInput::buttonDown(jumpButton) && grounded && m_body)
    m_body->addForce({0, jumpForce, 0}, gw::ForceMode::Impulse);
}

// The pitch follows its axis in every mode, so a seated player's view tilt is kept for when
// they stand up; the view itself turns only while walking. The player's look settings scale it.
void PlayerController::look() {
  rotateInput = GameSettings::lookInput({gw::VirtualInput::axis(camera_XAxis), gw::VirtualInput::axis(camera_YAxis)});
  rotX = gw::clamp(rotX - rotateInput.x, kMinPitch, kMaxPitch);
  if (!canMove()) return;
  gw::Transform& body = transform();
  const gw::Vec3 angles = body.localEulerAngles();
  body.setLocalEulerAngles({angles.x, angles.y + rotateInput.y, angles.z});
  if (m_cameraNode) m_cameraNode->setLocalRotation(gw::Quat::euler(rotX, 0, 0));
}

void PlayerController::checkGround() {
  gw::RaycastHit hit;
  grounded = gw::Physics::sphereCast(transform().position() + kGroundProbeStart, kGroundProbeRadius, gw::Vec3::down(),
                                     hit, kGroundProbeLength, ~nongroundLayers);
}

void PlayerController::fixedUpdate() {
  showLiftControlsWhenAimed();
  if (!canMove() || !m_body) return;
  if (!grounded) moveInput = moveInput * flyMoveMul;
  propel();
  if (moveInput.length() < kIdleInput && grounded) {
    const gw::Vec3 v = m_body->velocity();
    m_body->setVelocity({kIdleDamping * v.x, v.y, kIdleDamping * v.z});
  }
}

void PlayerController::showLiftControlsWhenAimed() {
  UIManager* ui = UIManager::instance().get();
  if (!ui) return;
  const gw::RaycastHit hit = viewHit(static_cast<gw::LayerMask>(GlobalConstants::liftSensorLayer));
  showPanel(ui->ControlsLift.get(), hit.collider && hit.collider->gameObject().compareTag(kLiftTag));
}

void PlayerController::propel() {
  if (m_body->velocity().length() >= moveInput.length() * moveSpeed) return;
  const gw::Vec3 force = gw::Vec3{moveInput.x, 0, moveInput.y} * kPropulsionForce;
  m_body->addForce(transform().transformDirection(force));
}

void PlayerController::SeatInteraction(int act) {
  if (act == 1) {
    sitDown();
  } else if (act == 0) {
    standUp();
  }
}

void PlayerController::sitDown() {
  if (seatlink) return;
  const gw::RaycastHit hit = getLookHit();
  if (!hit.collider) return;
  seatlink = onParentOf<bs_Seat>(*hit.collider);
  if (!seatlink) return;
  if (!seatlink->PlayerEnter(gameObject())) {
    seatlink = nullptr;
    return;
  }
  ModeController::setMode(PlayerMode::inSeat);
  if (cam_vehicle_controller) cam_vehicle_controller->setEnabled(true);
}

void PlayerController::standUp() {
  bs_Seat* seat = seatlink.get();
  if (seat) seat->PlayerExit(gameObject());
  seatlink = nullptr;
  ModeController::setMode(PlayerMode::Normal);
  if (cam_vehicle_controller) cam_vehicle_controller->setEnabled(false);
  if (m_cameraNode) m_cameraNode->setLocalPosition(CamStartPos);
  if (seat) stepOutBeside(seat->transform());
}

// Left where it sat, the capsule would stand inside the machine and the physics would throw the
// player out of it, mostly onto the roof. The player steps out instead, onto the first ground
// beside the seat where the capsule fits: right, left, behind, in front, nearest first. A
// machine that moves is no ground (a wheel would roll the player back onto the car); with no
// place found the player stays where the seat left it.
void PlayerController::stepOutBeside(const gw::Transform& seat) {
  const auto flat = [](gw::Vec3 v) {
    v.y = 0;
    return v.length() > 1e-3f ? v.normalized() : gw::Vec3{};
  };
  const auto* capsule = gameObject().getComponent<gw::CapsuleCollider>();
  const gw::Vec3 right = flat(seat.right()), forward = flat(seat.forward());
  if (!capsule || right == gw::Vec3{} || forward == gw::Vec3{}) return;  // a seat on its side: no beside
  // The capsule's box, lifted a little so that the ground it stands on is no overlap.
  const gw::Vec3 half{capsule->radius(), capsule->height() / 2, capsule->radius()};
  const gw::Vec3 from = transform().position();
  const gw::Vec3 centre = transform().transformPoint(capsule->center()) - from + gw::Vec3{0, kStepOutLift, 0};
  for (const float distance : kStepOutDistances) {
    for (const gw::Vec3 side : {right, -right, -forward, forward}) {
      gw::RaycastHit ground;
      const gw::Vec3 above = from + side * distance + gw::Vec3{0, capsule->height(), 0};
      if (!gw::Physics::raycast(above, gw::Vec3::down(), ground, kStepOutDrop, GlobalConstants::buildLayer)) continue;
      if (const gw::Rigidbody* body = ground.rigidbody.get(); body && !body->isKinematic()) continue;
      if (gw::Physics::overlapBox(ground.point + centre, half, gw::Quat::identity(), GlobalConstants::buildLayer)
              .empty()) {
        transform().setPosition(ground.point);
        return;
      }
    }
  }
}

void PlayerController::ShowInst() {
  const bool offered = gw::Random::range(0, 10) >= 5;
  if (offered && AdsManager::inctanse()) AdsManager::inctanse()->InsterialShow();
}

void PlayerController::OpenUrl() {
  if (gw::BuildSettings::hasHelpLink()) gw::openUrl(gw::BuildSettings::helpLink());
}
