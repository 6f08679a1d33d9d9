// "Press the new key": waits for the next press of a key or a controller button that its filter
// takes and hands it over once. While it waits, and after it caught one until every key and
// controller button is up again, the bindings see no key and no controller button: the press
// that answers it does nothing else (Escape does not also close the window it came from).
// Mouse buttons are left to the UI, so the page that listens can still be clicked.
#pragma once

#include <functional>
#include <optional>

#include "engine/input/binding_table.h"
#include "engine/input/raw_input_state.h"

namespace gw {

using ControlFilter = std::function<bool(const ButtonControl&)>;

class ControlListener {
 public:
  // Replaces a wait already going on; whatever it had caught and not handed over is dropped.
  void listen(ControlFilter accepts);
  void cancel();
  bool listening() const { return static_cast<bool>(accepts_); }
  // The control caught since the last call, once.
  std::optional<ButtonControl> takeCaught();

  // The input's turn, once a frame after the raw input advanced: catches this frame's first
  // accepted press (keys in KeyCode order, then controller buttons).
  void watch(const RawInputState& raw);
  // Whether the bindings must leave keys and controller buttons alone this frame.
  bool holdsBindings() const { return listening() || quieting_; }

 private:
  ControlFilter accepts_;
  std::optional<ButtonControl> caught_;
  bool quieting_ = false;
};

}  // namespace gw
