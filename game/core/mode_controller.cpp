/*
 * Stores the run's mode and announces it on the bus. The store comes first, so listeners that read
 * mode() see the new value.
 */
#include "game/core/mode_controller.h"

#include "game/core/event_manager.h"
#include "game/core/global_constants.h"
#include "game/core/mode_change.h"

void ModeController::setMode(PlayerMode newmode) {
  RunState<CurrentMode>::current().mode = newmode;
  announce();
}

void ModeController::start() { announce(); }

void ModeController::announce() {
  EventManager::TriggerEvent(GlobalConstants::Events::ModeSwitch, ModeChange{mode()}.payload());
}
