/*
 * Stores the player mode and tells the rest of the game about it, through the event bus and by
 * showing or hiding the connect tool's view.
 */
#include "game/core/mode_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/event_manager.h"
#include "game/core/global_constants.h"
#include "game/player/player_controller.h"

namespace {

// The first child of the player's camera is the connect tool's view of the connections.
void showConnectToolView(bool shown) {
  const PlayerController* player = PlayerController::instance.get();
  if (!player || !player->m_cameraNode) return;
  if (gw::Transform* view = player->m_cameraNode->getChild(0)) view->gameObject().setActive(shown);
}

}  // namespace

void ModeController::setMode(PlayerMode newmode) {
  // Stored before announcing, so a listener that reads mode directly sees the new value.
  mode = newmode;
  announce();
  showConnectToolView(mode == PlayerMode::ConnectTool);
}

void ModeController::start() { announce(); }

void ModeController::announce() {
  // The entry holds a PlayerMode, so readers must any_cast to exactly that type, not to an
  // integer.
  EventManager::TriggerEvent(GlobalConstants::Events::ModeSwitch, EventPayload{{"state", mode}});
}
