#pragma once
// A toggle button block: flipped with "Use" by a walking player, it sends 1 or 0 to what it is
// wired to.
#include "engine/scene/component.h"

class bs_ToggleButton : public gw::Component {
 public:
  virtual void SwitchState();
};
