/*
 * Sets up the connection of a drive block and passes control values through it to the bearings on
 * its outputs.
 */
#include "game/mechanisms/bs_drive.h"

#include "engine/scene/game_object.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"

namespace {
constexpr float kInitialPower = 0.5f;
}

// One table serves all drives: ApplyInput is virtual, so the message reaches the motor's or
// rotator's own version.
const gw::MessageTable* bs_Drive::messageTable() const {
  static const gw::MessageTable table{{"ApplyInput", &bs_Drive::ApplyInput}, {"Init", &bs_Drive::Init}};
  return &table;
}

// Runs on every enable; the early return keeps a power set since the first one.
void bs_Drive::Init() {
  if (connect) return;
  powerMul = kInitialPower;
  connect = &bs_Connection::Establish(gameObject(), type_, {ConnectTypes::Seat}, {ConnectTypes::Bearing});
}

// Outputs are bearings by the link rule; a bearing's own sanity checks cover bad settings.
void bs_Drive::driveBearings(float input, float angle) const {
  if (!connect) return;
  for (const gw::Ref<bs_Connection>& output : connect->outputs)
    if (bs_Bearing* bearing = output ? output->gameObject().getComponent<bs_Bearing>() : nullptr)
      bearing->ApplyInput(input, powerMul, angle);
}
