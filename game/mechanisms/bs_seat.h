#pragma once
// A seat block: the player sits down in it through "Use" and drives the motors and rotators it
// is wired to. The player controller reaches it through these two calls.
#include "engine/scene/component.h"

namespace gw {
class GameObject;
}

class bs_Seat : public gw::Component {
 public:
  // True when the seat took the player: it is then parented to the seat, placed, and its
  // capsule and physics are off.
  virtual bool PlayerEnter(gw::GameObject& player);
  // Unparents the player keeping only its yaw, restores its capsule and physics, and sends 0 to
  // every output.
  virtual void PlayerExit(gw::GameObject& player);
};
