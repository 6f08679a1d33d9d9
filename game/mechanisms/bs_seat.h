#pragma once
// A seat block: the player sits down in it through "Use" and drives the motors and rotators it
// is wired to. It keeps one control record per output, in output order, by following the
// connection's link messages; it keeps no note of who sits in it (the player does).
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/mechanisms/seat_controls_data.h"

namespace gw {
class GameObject;
}
class bs_Connection;

class bs_Seat : public gw::Component {
 public:
  gw::Ref<bs_Connection> connect;
  std::vector<SeatControlsData> controls;  // record i belongs to output i
  bool canUse = true;

  // True when the seat took the player: it is then parented to the seat at the seating point
  // (child 0), and its capsule and physics are off. Refuses when !canUse.
  virtual bool PlayerEnter(gw::GameObject& player);
  // Unparents the player keeping only its yaw, restores its capsule and physics, and sends 0 to
  // every output.
  virtual void PlayerExit(gw::GameObject& player);
  void OnConnAdd();
  // Sent before output idx leaves the list, so the record at that index is the one to drop.
  void OnConnBreak(int idx);
  // Does nothing once `connect` is set.
  void Init();

  const gw::MessageTable* messageTable() const override;

 protected:
  void onEnable() override { Init(); }
};
