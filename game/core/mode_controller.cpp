#include "game/core/mode_controller.h"

#include "game/core/event_manager.h"
#include "game/core/global_constants.h"

void ModeController::setMode(PlayerMode newmode) {
  mode = newmode;
  announce();
}

void ModeController::start() { announce(); }

void ModeController::announce() {
  EventManager::TriggerEvent(GlobalConstants::Events::ModeSwitch, EventPayload{{"state", mode}});
}
