/*
 * Seats and releases the player, and keeps the control records in step with the connection's
 * outputs. Entering hangs the player on the seat with its physics off; leaving undoes this and
 * stops what the seat was driving. Link messages add and remove the records.
 */
#include "game/mechanisms/bs_seat.h"

#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "game/building/bs_connection.h"

namespace {

constexpr int kSeatingPointChild = 0;

// The player's capsule and body: off and kinematic while seated, back on when it stands up.
void setPlayerPhysics(gw::GameObject& player, bool walking) {
  if (auto* capsule = player.getComponent<gw::CapsuleCollider>()) capsule->setEnabled(walking);
  if (auto* body = player.getComponent<gw::Rigidbody>()) body->setKinematic(!walking);
}

}  // namespace

const gw::MessageTable* bs_Seat::messageTable() const {
  static const gw::MessageTable table{
      {"OnConnAdd", &bs_Seat::OnConnAdd}, {"OnConnBreak", &bs_Seat::OnConnBreak}, {"Init", &bs_Seat::Init}};
  return &table;
}

void bs_Seat::Init() {
  if (connect) return;
  connect =
      &bs_Connection::Establish(gameObject(), ConnectTypes::Seat, {}, {ConnectTypes::Motor, ConnectTypes::Rotator});
}

bool bs_Seat::PlayerEnter(gw::GameObject& player) {
  if (!canUse) return false;
  gw::Transform& seated = player.transform();
  seated.setParent(&transform(), true);
  const gw::Transform* point = transform().getChild(kSeatingPointChild);
  // The pose is local, so it is set after the parent. Without a seating point the player sits at
  // the seat's origin.
  seated.setLocalPositionAndRotation(point ? point->localPosition() : gw::Vec3{}, gw::Quat::identity());
  setPlayerPhysics(player, false);
  return true;
}

void bs_Seat::PlayerExit(gw::GameObject& player) {
  gw::Transform& seated = player.transform();
  seated.setParent(nullptr, true);
  // Drops the seat's tilt so the player stands upright: angles (20, 90, 5) become (0, 90, 0).
  seated.setEulerAngles({0, seated.eulerAngles().y, 0});
  setPlayerPhysics(player, true);
  // Otherwise the outputs would be left with the last control value sent.
  if (connect) connect->ApplyInputToOutputs(0);
}

void bs_Seat::OnConnAdd() { controls.emplace_back(); }

// Later records move down by one, as the outputs will: dropping 1 of 0, 1, 2 puts record 2 at
// index 1. An index out of range is ignored.
void bs_Seat::OnConnBreak(int idx) {
  if (idx >= 0 && idx < static_cast<int>(controls.size())) controls.erase(controls.begin() + idx);
}
