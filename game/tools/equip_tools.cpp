/*
 * Swaps the object in the player's hand and sets the player mode that fits the tool's type. Equip
 * empties the hand first, then holdHandObject instantiates the tool's first template under
 * toolsparent for the types that show one. A missing template or hand node is logged and leaves
 * nothing new in the hand, while the mode is set regardless.
 */
#include "game/tools/equip_tools.h"

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/building/catalogue_records.h"
#include "game/core/mode_controller.h"

void EquipTools::Equip(const bsToolData& toolData) {
  Unequip();
  switch (toolData.Type()) {
    case EquipmentTypes::ConnectTool:
      holdHandObject(toolData);
      ModeController::setMode(PlayerMode::ConnectTool);
      break;
    case EquipmentTypes::Hammer:
      holdHandObject(toolData);
      ModeController::setMode(PlayerMode::Normal);
      break;
    case EquipmentTypes::Paint:
      holdHandObject(toolData);
      ModeController::setMode(PlayerMode::PaintTool);
      break;
    case EquipmentTypes::Lift: ModeController::setMode(PlayerMode::LiftPlace); break;
    case EquipmentTypes::Empty:
      ModeController::setMode(PlayerMode::Normal);
      Unequip();
      break;
  }
}

void EquipTools::Unequip() {
  gw::Transform* hand = toolsparent.get();
  if (!hand) return;
  // Removal waits for the end of the frame, so the old tool is still a child when Equip adds the
  // new one.
  for (gw::Transform* held : hand->children()) gw::destroy(&held->gameObject());
}

void EquipTools::holdHandObject(const bsToolData& toolData) {
  const auto& templates = toolData.ToolTemplates();
  if (templates.empty() || !templates.front()) {
    gw::logError("Tool " + toolData.name() + " has no template to hold");
    return;
  }
  instanceTool(*templates.front());
}

gw::GameObject* EquipTools::instanceTool(const gw::Template& tmpl) {
  gw::Transform* hand = toolsparent.get();
  if (!hand) {
    gw::logError("No hand node to hold " + tmpl.name());
    return nullptr;
  }
  // Built as a root first and moved under the hand keeping its local values, so the tool keeps
  // the template's own scale whatever the hand's scale is.
  gw::GameObject* tool = gw::instantiate(tmpl);
  tool->transform().setParent(hand, false);
  // Zero position and identity rotation put the tool exactly at the hand's pose; its scale is not
  // touched.
  tool->transform().setLocalPositionAndRotation(gw::Vec3{}, gw::Quat::identity());
  return tool;
}
