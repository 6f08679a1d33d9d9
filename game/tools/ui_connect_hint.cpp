#include "game/tools/ui_connect_hint.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "game/building/build_manager.h"
#include "game/core/global_constants.h"
#include "game/core/mode_controller.h"
#include "game/mechanisms/bs_drive.h"

namespace {

// The block the long press would open: a drive whose body is hit on the build layer.
bool aimedAtDrive() {
  const BuildManager* manager = BuildManager::instance.get();
  gw::RaycastHit hit;
  if (!manager || !manager->RCC(hit, GlobalConstants::buildLayer) || !hit.collider) return false;
  const gw::Transform* block = hit.collider->transform().parent();
  return block && block->gameObject().getComponent<bs_Drive>();
}

}  // namespace

void uiConnectHint::update() {
  gw::GameObject* shown = hint.get();
  if (!shown) return;
  const bool wanted = ModeController::mode == PlayerMode::ConnectTool && aimedAtDrive();
  if (shown->activeSelf() != wanted) shown->setActive(wanted);
}
