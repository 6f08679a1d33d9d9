// The virtual-input package as game code and on-screen controls use it: named axes and buttons
// of the current World's InputSystem, read by name (unknown names read 0 and false), and feeds
// through which a control reports its values. Without an InputSystem everything reads idle and
// feeds are inert.
#pragma once

#include <memory>
#include <string_view>

#include "engine/input/virtual_input_state.h"

namespace gw {

class VirtualInput {
 public:
  static float axis(std::string_view name);
  static bool button(std::string_view name);      // held
  static bool buttonDown(std::string_view name);  // pressed this frame
  static bool buttonUp(std::string_view name);    // released this frame

  // A new source for the current World's virtual input, e.g. for an on-screen stick:
  //   feed->setAxis("MoveH", x); feed->press("Jump"); ... destroying it releases all it holds.
  // A feed that outlives the World's input goes inert.
  static std::unique_ptr<VirtualInputFeed> openFeed();
};

}  // namespace gw
