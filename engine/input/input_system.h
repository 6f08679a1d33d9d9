// InputSystem: the input of one World. It owns the raw device state, the virtual axes and
// buttons, the desktop bindings, the mouse-look capture and an optional input script, and
// advances them together at the start of every frame. The app (and any test that needs input)
// adds one to the World; game code reads it through Input and VirtualInput, which find it in the
// current World. A UI registers itself (UiSystem::install does) to take its turn inside the
// input frame and to find the widgets scripts name; it must outlive its registration.
#pragma once

#include <memory>
#include <utility>

#include "engine/input/binding_feed.h"
#include "engine/input/binding_table.h"
#include "engine/input/control_listener.h"
#include "engine/input/input_hold.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/input/pointer_capture.h"
#include "engine/input/raw_input_state.h"
#include "engine/input/ui_seam.h"
#include "engine/input/virtual_input_state.h"
#include "engine/scene/world.h"

namespace gw {

class InputSystem final : public FrameSystem {
 public:
  // `bindings` are the defaults the player's rebinding starts from.
  explicit InputSystem(BindingTable bindings = {});

  // The system of the current World, or null (no World, or one without input).
  static InputSystem* current();

  RawInputState& raw() { return raw_; }
  VirtualInputState& virtualInput() { return virtual_; }
  PointerCapture& pointerCapture() { return capture_; }
  InputHolds& inputHolds() { return holds_; }
  ControlListener& controlListener() { return listener_; }

  const BindingTable& defaultBindings() const { return defaults_; }
  const BindingTable& bindings() const { return bindings_.table(); }
  // In use from the next frame on.
  void setBindings(BindingTable table) { bindings_.setTable(std::move(table)); }

  void setUi(UiInputStage* stage, const WidgetLocator* widgets) {
    ui_ = stage;
    widgets_ = widgets;
  }
  // A text field has the keyboard: keys drive no binding, and Input reads them as idle.
  bool keyboardTaken() const { return ui_ && ui_->hasKeyboardFocus(); }

  // Plays `script` from the next frame on (its frame 1), replacing a script already playing.
  void playScript(InputScript script);
  // True once a script has played its last event; false while none was given.
  bool scriptFinished() const { return script_ && script_->finished(); }
  // A script line could not play (a widget it names is missing or hidden); it has stopped.
  bool scriptFailed() const { return script_ && script_->failed(); }

  // Script events of this frame, then raw input, then the UI's pointers, the mouse-look
  // capture, a wait for a new control, the bindings, and last the virtual input, which so sees
  // everything of the frame.
  void beginFrame() override;

 private:
  RawInputState raw_;
  VirtualInputState virtual_;  // before the feeds below, which it outlives
  BindingTable defaults_;
  BindingFeed bindings_;
  ControlListener listener_;
  PointerCapture capture_;
  InputHolds holds_;
  UiInputStage* ui_ = nullptr;
  const WidgetLocator* widgets_ = nullptr;
  std::unique_ptr<InputScriptPlayer> script_;
};

}  // namespace gw
