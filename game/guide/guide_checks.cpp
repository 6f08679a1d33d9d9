/*
 * Answers whether a guide step is done by inspecting the live scene anew on each call. reached()
 * maps a step to its check. The checks gather placed components through placed<T>(), which leaves
 * out the held preview, and then follow groups, wires or the player's seat from there. Nothing is
 * remembered, so an answer can turn back to false when the player undoes something.
 */
#include "game/guide/guide_checks.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/bs_group.h"
#include "game/building/bs_preview.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/construction_container.h"
#include "game/building/qm_selection.h"
#include "game/core/mode_controller.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_lift.h"
#include "game/mechanisms/bs_seat.h"
#include "game/player/player_controller.h"

namespace guide_checks {
namespace {

// Not the preview of what is held in hand.
bool isPlaced(const gw::Component& c) { return !c.gameObject().getComponentInParent<bs_preview>(); }

// Placed components of type T in the active scene, on active objects.
template <class T>
std::vector<T*> placed() {
  // Only the active scene's roots are walked, so objects in the persistent scene are not seen.
  // Without a World the result is empty.
  std::vector<T*> found;
  gw::World* world = gw::World::tryCurrent();
  if (!world) return found;
  for (gw::GameObject* root : world->activeScene().rootObjects())
    for (T* c : root->getComponentsInChildren<T>())
      if (isPlaced(*c)) found.push_back(c);
  return found;
}

// A mechanism block built into a group, not one lying alone.
template <class T>
bool placedInAGroup() {
  for (const T* c : placed<T>())
    if (const bs_Structure* block = c->gameObject().template getComponent<bs_Structure>(); block && block->group)
      return true;
  return false;
}

// With several lifts the first one found counts; null when there is none.
bs_Lift* placedLift() {
  for (bs_Lift* lift : placed<bs_Lift>()) return lift;
  return nullptr;
}

// Checked every frame while its step shows, so linear in the group's cells.
int blocksIn(const bs_Group& group) {
  // group_parts has an entry per cell, so a block that fills several cells appears several times.
  // The set counts it once: one block over two cells and another in one cell make three entries
  // but two blocks.
  std::unordered_set<const bs_Structure*> blocks;
  for (const auto& [cell, block] : group.group_parts) blocks.insert(block);
  return static_cast<int>(blocks.size());
}

bool feedsABearing(const bs_Connection& motor) {
  // An output can be a null Ref, so it is tested before its type is read.
  return std::any_of(motor.outputs.begin(), motor.outputs.end(),
                     [](const gw::Ref<bs_Connection>& out) { return out && out->type == ConnectTypes::Bearing; });
}

}  // namespace

bool holdsCube() {
  const QMBItem* item = QMSelection::selectedItem();
  if (ModeController::mode() != PlayerMode::BuildTool || !item || item->type != QMBItem::qmbTypes::Block) return false;
  const bsObjectData* held = QMSelection::selectedBlock();
  return held && held->name() == kCubeRecord;
}

bool liftPlaced() { return placedLift() != nullptr; }

int chassisBlocks() {
  const bs_Lift* lift = placedLift();
  const ConstructionContainer* deck = lift ? lift->container.get() : nullptr;
  if (!deck) return 0;
  int most = 0;
  // Takes the largest group, not the sum: groups of 3 and 2 blocks give 3, which is short of the 4
  // required.
  for (const bs_Group* group : deck->groupsInContainer()) most = std::max(most, blocksIn(*group));
  return most;
}

int wheelsOnBearings() {
  int wheels = 0;
  // A bearing counts once, and only when what is attached to it belongs to a group; a bare bearing
  // adds nothing.
  for (const bs_Bearing* bearing : placed<bs_Bearing>())
    wheels += bearing->attached && bearing->attached->group() ? 1 : 0;
  return wheels;
}

bool seatPlaced() { return placedInAGroup<bs_Seat>(); }

bool motorPlaced() { return placedInAGroup<bs_Motor>(); }

// Follows exactly two wires, seat to motor and motor to bearing. The motor must be a direct output
// of the seat, and one complete chain is enough.
bool seatDrivesAWheel() {
  for (const bs_Seat* seat : placed<bs_Seat>()) {
    if (!seat->connect) continue;
    for (const gw::Ref<bs_Connection>& out : seat->connect->outputs)
      if (out && out->type == ConnectTypes::Motor && feedsABearing(*out)) return true;
  }
  return false;
}

// Needs both the seated mode and a seat link, so a moment when only one is set counts as not
// sitting. Height is dropped so that climbing or falling adds nothing to the distance driven.
std::optional<gw::Vec3> seatedPlace() {
  const PlayerController* player = PlayerController::instance().get();
  if (ModeController::mode() != PlayerMode::inSeat || !player || !player->seatlink) return std::nullopt;
  const gw::Vec3 at = player->seatlink->transform().position();
  return gw::Vec3{at.x, 0, at.z};
}

bool reached(GuideStep step, std::optional<gw::Vec3> seatedFrom) {
  switch (step) {
    case GuideStep::TakeCube: return holdsCube();
    case GuideStep::BuildChassis: return chassisBlocks() >= kChassisBlocks;
    case GuideStep::AddWheels: return wheelsOnBearings() >= kWheels;
    case GuideStep::AddSeat: return seatPlaced();
    case GuideStep::AddMotor: return motorPlaced();
    case GuideStep::Connect: return seatDrivesAWheel();
    // Also true when no lift was ever placed, so this step makes sense only after those that use
    // the lift.
    case GuideStep::RemoveLift: return !liftPlaced();
    case GuideStep::SitDown: return seatedPlace().has_value();
    case GuideStep::Drive: {
      const std::optional<gw::Vec3> now = seatedPlace();
      // Straight-line distance from the start, not path length: from (0, 0, 0) to (3, 0, 4) is 5
      // and completes the step, while driving a circle back does not. Without a start place it
      // stays false.
      return now && seatedFrom && gw::distance(*now, *seatedFrom) >= kDriveDistance;
    }
    // The last step never completes, so nothing follows it.
    case GuideStep::Finished: return false;
  }
  return false;
}

}  // namespace guide_checks
