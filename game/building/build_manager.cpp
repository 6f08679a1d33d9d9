/*
 * Turns mode changes and buttons into calls on the preview, the build actions, the history and the
 * mirror. A ModeSwitch event makes or destroys the preview object; from then on the physics step
 * poses it and the frame loop reads the buttons that place and remove. In Normal mode the frame
 * loop drags a block instead, aimed with the same look ray as the selection.
 */
#include "game/building/build_manager.h"

#include <optional>

#include "engine/input/virtual_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/qm_selection.h"
#include "game/core/global_constants.h"
#include "game/core/mode_change.h"
#include "game/core/mode_controller.h"

namespace {

constexpr float kLookRange = 70;
// The grab's damped spring: stiffness per unit of mass, and damping on the velocity.
constexpr float kGrabStiffness = 100;
constexpr float kGrabDamping = 50;

bool isBuildMode(PlayerMode mode) { return mode == PlayerMode::BuildTool || mode == PlayerMode::LiftPlace; }

}  // namespace

void BuildManager::onEnable() { EventManager::StartListening(GlobalConstants::Events::ModeSwitch, modeListener()); }

void BuildManager::onDisable() { EventManager::StopListening(GlobalConstants::Events::ModeSwitch, modeListener()); }

void BuildManager::HandleModeSwitchEvent(const EventPayload* eventParams) {
  const std::optional<ModeChange> change = ModeChange::from(eventParams);
  if (!change) {
    gw::logWarning("A mode change without a \"state\" reached the build manager; the preview stays as it is");
    return;
  }
  if (change->state == PlayerMode::LiftPlace) {
    const bsToolData* tool = QMSelection::selectedTool();
    // A null template is passed on too: SetBuildPreview destroys the old preview before it checks
    // the new one, so the former item's preview does not linger.
    SetBuildPreview(tool && !tool->ToolTemplates().empty() ? tool->ToolTemplates().front() : nullptr);
  } else if (change->state == PlayerMode::BuildTool) {
    const bsObjectData* block = QMSelection::selectedBlock();
    SetBuildPreview(block ? block->BlockTemplate() : nullptr);
  } else {
    DisableBuildPreview();
  }
}

void BuildManager::fixedUpdate() {
  if (!isBuildMode(ModeController::mode())) {
    mirror.hideGhost();
    return;
  }
  BuildPreviewUpdate();
  mirror.followPreview();
}

void BuildManager::update() {
  const PlayerMode mode = ModeController::mode();
  history.handleInput();
  if (mode == PlayerMode::Normal) {
    grab();
  } else if (isBuildMode(mode)) {
    // Turning comes before "Use" because createNewObject updates the preview again, so a turn
    // pressed in the same frame already shapes the placed block.
    if (gw::VirtualInput::buttonDown("SwitchRotation")) nextSide();
    mirror.handleInput();
    if (gw::VirtualInput::buttonDown("Remove")) removeSelectedObject();
    if (gw::VirtualInput::buttonDown("Use")) createNewObject();
  }
}

bool BuildManager::RCC(gw::RaycastHit& hit, int layer) const {
  const gw::Camera* camera = gw::Camera::main();
  if (!camera) {
    hit = {};
    return false;
  }
  const gw::Transform& view = camera->transform();
  return gw::Physics::raycast(view.position(), view.forward(), hit, kLookRange, static_cast<gw::LayerMask>(layer));
}

bs_Structure* BuildManager::structureOf(const gw::Collider& collider) {
  const gw::GameObject& holder = collider.gameObject();
  // The search goes one level up at most; a collider nested deeper yields null, which grab ignores
  // and GetSelection treats as a surface without a block.
  if (bs_Structure* own = holder.getComponent<bs_Structure>()) return own;
  const gw::Transform* parent = holder.transform().parent();
  return parent ? parent->gameObject().getComponent<bs_Structure>() : nullptr;
}

// A press aims: a block is taken hold of, the sky lets go, anything else changes nothing. While
// held, the block's group is pulled toward the point grabdist along the view, rotation damped
// away every frame; a kinematic group does not respond.
void BuildManager::grab() {
  if (gw::VirtualInput::buttonDown("Grab")) {
    gw::RaycastHit hit;
    if (!RCC(hit, GlobalConstants::buildLayer)) {
      grabbed = nullptr;
    } else if (bs_Structure* block = structureOf(*hit.collider)) {
      grabdist = gw::distance(gw::Camera::main()->transform().position(), hit.point);
      grabbed = block;
    }
  }
  bs_Structure* block = grabbed.get();
  if (!block) return;
  const gw::Camera* camera = gw::Camera::main();
  // A block without a group has no body here: it counts as grabbed but is not pulled.
  gw::Rigidbody* body = block->group ? block->group->_rb.get() : nullptr;
  if (camera && body) {
    const gw::Transform& view = camera->transform();
    const gw::Vec3 target = view.position() + view.forward() * grabdist;
    const gw::Vec3 offset = target - block->transform().position();
    // Stiffness scales with mass, damping does not. At rest, 0.5 units off target, a body of mass
    // 2 gets a force of 0.5 * 200 = 100, an acceleration of 50 as for any other mass; moving, a
    // heavier body is slowed less.
    const gw::Vec3 force = offset * (body->mass() * kGrabStiffness) - body->velocity() * kGrabDamping;
    body->addForceAtPosition(force, block->transform().position());
    body->setAngularVelocity(gw::Vec3::zero());
  }
  // Checked after the pull, so a press and release within one frame still applies one force.
  if (gw::VirtualInput::buttonUp("Grab")) grabbed = nullptr;
}
