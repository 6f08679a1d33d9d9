// SDL's virtual game controller for the input scripts of a run, windowed, offscreen or headless:
// a script's "press gamepad A" or "axis gamepad LeftX 0.8" sets the controller, SDL's own
// controller mapping turns it into a pad's events, and those reach the raw input in the same
// frame, as a key line's would. SDL's controller subsystem starts (without video when there is
// no window) at the first such line; when it cannot, one warning says so and the lines go
// straight into the raw input. Made after the InputSystem and gone before it.
#pragma once

#include <memory>

#include "engine/input/raw_input_state.h"

namespace gw {

namespace detail {
class SdlVirtualPad;
}

class VirtualGamepad {
 public:
  explicit VirtualGamepad(RawInputState& raw);
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

 private:
  RawInputState& raw_;
  std::unique_ptr<detail::SdlVirtualPad> pad_;
};

}  // namespace gw
