// InputSystem: the input of one World. It owns the raw device state, the virtual axes and
// buttons, the desktop bindings and an optional input script, and advances them together at the
// start of every frame. The app (and any test that needs input) adds one to the World; game code
// reads it through Input and VirtualInput, which find it in the current World.
#pragma once

#include <memory>

#include "engine/input/binding_feed.h"
#include "engine/input/binding_table.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/input/raw_input_state.h"
#include "engine/input/virtual_input_state.h"
#include "engine/scene/world.h"

namespace gw {

class InputSystem final : public FrameSystem {
 public:
  explicit InputSystem(BindingTable bindings = {});

  // The system of the current World, or null (no World, or one without input).
  static InputSystem* current();

  RawInputState& raw() { return raw_; }
  VirtualInputState& virtualInput() { return virtual_; }

  // Plays `script` from the next frame on (its frame 1), replacing a script already playing.
  void playScript(InputScript script);
  // True once a script has played its last event; false while none was given.
  bool scriptFinished() const { return script_ && script_->finished(); }

  // Script events of this frame, then raw input, then bindings, then virtual input.
  void beginFrame() override;

 private:
  RawInputState raw_;
  VirtualInputState virtual_;  // before the feeds below, which it outlives
  BindingFeed bindings_;
  std::unique_ptr<InputScriptPlayer> script_;
};

}  // namespace gw
