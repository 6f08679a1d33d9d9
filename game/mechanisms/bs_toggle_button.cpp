/*
 * Flips a two-state block and sends its new state as 1 or 0 through the connection that Init
 * makes, reached from onEnable or by the "Init" message.
 */
#include "game/mechanisms/bs_toggle_button.h"

#include "engine/scene/game_object.h"
#include "game/building/bs_connection.h"

const gw::MessageTable* bs_ToggleButton::messageTable() const {
  static const gw::MessageTable table{{"Init", &bs_ToggleButton::Init}};
  return &table;
}

void bs_ToggleButton::Init() {
  if (connect) return;
  connect =
      &bs_Connection::Establish(gameObject(), ConnectTypes::Button, {}, {ConnectTypes::Motor, ConnectTypes::Rotator});
}

void bs_ToggleButton::SwitchState() {
  _enabled = !_enabled;
  // The state is already flipped here: coming from off, state2 shows and 1 goes out.
  if (gw::GameObject* off = state1.get()) off->setActive(!_enabled);
  if (gw::GameObject* on = state2.get()) on->setActive(_enabled);
  if (connect) connect->ApplyInputToOutputs(_enabled ? 1.0f : 0.0f);
}
