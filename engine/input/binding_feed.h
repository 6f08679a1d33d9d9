// Drives virtual input from the desktop bindings: once a frame, after the raw input advanced,
// every binding turns what its control did into presses, releases and axis values of its name.
// Each binding is its own feed, so two controls of one name combine like any two sources.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/binding_table.h"
#include "engine/input/raw_input_state.h"
#include "engine/input/virtual_input_state.h"

namespace gw {

// Sticks rest a little off centre; inside this the axis reads 0, outside it is rescaled to 0..1.
inline constexpr float kStickDeadZone = 0.2f;

// What may drive the bindings this frame. A control that may not reads as let go, so a name it
// held is released. Mouse buttons a widget claimed (RawInputState) never count.
struct BindingGate {
  bool keys = true;         // false while a text field has the keyboard
  bool gamepad = true;      // false while the controls wait for a new button (control_listener.h)
  bool mouseMotion = true;  // false while mouse look is on and the cursor is free
};

class BindingFeed {
 public:
  BindingFeed(BindingTable table, VirtualInputState& target);
  // Binds anew from the next update on; what the old bindings held is let go.
  void setTable(BindingTable table);
  const BindingTable& table() const { return table_; }
  void update(const RawInputState& raw, BindingGate gate = {});

 private:
  template <class Binding>
  struct Bound {
    Binding binding;
    std::unique_ptr<VirtualInputFeed> feed;
  };
  BindingTable table_;
  VirtualInputState* target_;
  std::vector<Bound<ButtonBinding>> buttons_;
  std::vector<Bound<AxisBinding>> axes_;
};

}  // namespace gw
