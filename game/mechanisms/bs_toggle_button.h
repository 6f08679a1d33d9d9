#pragma once
// A toggle button block: flipped with "Use" by a walking player, it sends 1 (on) or 0 (off) to
// what it is wired to. Starts off, and a rebuilt button is off whatever it was when saved.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class GameObject;
}
class bs_Connection;

class bs_ToggleButton : public gw::Component {
 public:
  gw::Ref<bs_Connection> connect;
  gw::Ref<gw::GameObject> state1;  // shown while off
  gw::Ref<gw::GameObject> state2;  // shown while on
  bool _enabled = false;

  virtual void SwitchState();
  // Does nothing once `connect` is set.
  void Init();

  const gw::MessageTable* messageTable() const override;

 protected:
  void onEnable() override { Init(); }
};
