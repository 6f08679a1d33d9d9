// OnScreenControl: the base of widgets that drive the virtual input (on-screen buttons, sticks,
// touch pads). Each control is its own virtual-input feed, open while the control is enabled on
// an active object; disabling, hiding or destroying it releases what it holds and zeroes its
// axes. What it reports while the UI routes a frame's pointers (inside the input frame) reaches
// VirtualInput readers in that same frame.
#pragma once

#include <memory>

#include "engine/input/virtual_input_state.h"
#include "engine/scene/component.h"

namespace gw {

class OnScreenControl : public Component {
 protected:
  // Inert (ignores everything) while the control is disabled or the World has no input.
  VirtualInputFeed& feed();

  // Subclasses that override these call the base version first.
  void onEnable() override;
  void onDisable() override;

 private:
  std::unique_ptr<VirtualInputFeed> feed_;
};

}  // namespace gw
