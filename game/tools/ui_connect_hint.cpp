/*
 * Shows or hides the hint each frame, asking for an aimed drive only in ConnectTool mode and
 * toggling only on a change.
 */
#include "game/tools/ui_connect_hint.h"

#include "engine/scene/game_object.h"
#include "game/core/mode_controller.h"
#include "game/mechanisms/connect_tool.h"

void uiConnectHint::update() {
  gw::GameObject* shown = hint.get();
  if (!shown) return;
  const bool wanted = ModeController::mode() == PlayerMode::ConnectTool && ConnectTool::aimedDrive();
  if (shown->activeSelf() != wanted) shown->setActive(wanted);
}
