// Raw input as game code reads it: keys, mouse, fingers, typed text and pointer events, as this
// frame sees them (edge rules in button_tracker.h), from the current World's InputSystem.
// Without one (no World, or a World without input) everything reads idle. While a text field
// has the keyboard, keys read idle here (the field gets them).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/binding_table.h"
#include "engine/input/control_listener.h"
#include "engine/input/input_hold.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer_capture.h"
#include "engine/input/pointer_event.h"
#include "engine/math/vec2.h"

namespace gw {

class Input {
 public:
  static bool key(KeyCode key);      // held
  static bool keyDown(KeyCode key);  // pressed this frame
  static bool keyUp(KeyCode key);    // released this frame
  static bool mouseButton(MouseButton button);
  static bool mouseButtonDown(MouseButton button);
  static bool mouseButtonUp(MouseButton button);
  // Screen coordinates, origin at the bottom left.
  static Vec2 mousePosition();
  // "Horizontal", "Vertical" (WASD and arrows, -1..1), "Mouse X", "Mouse Y" (motion this frame);
  // other names read 0.
  static float axis(std::string_view name);
  static std::span<const Touch> touches();
  // Mouse-pointer and finger events since the last frame, in order; the UI routes them.
  static std::span<const PointerEvent> pointerEvents();
  // UTF-8 text typed since the last frame.
  static std::string_view typedText();
  // The pointer (a finger, or kMousePointerId) went down on a widget: the press is the UI's,
  // not a touch of the world.
  static bool pointerClaimed(int pointerId);
  // Frees the cursor from mouse look while the request is held (a window that needs the
  // pointer holds one while open); inert without input.
  static PointerRequest requestPointer();
  // Keeps the desktop bindings from driving any name but `passing` while the hold is kept (a
  // window covering the game holds one while open); inert without input.
  static InputHold holdGameInput(std::vector<std::string> passing);

  // "Press the new key" (control_listener.h); inert without input.
  static void listenForControl(ControlFilter accepts);
  static void stopListening();
  static bool listeningForControl();
  static std::optional<ButtonControl> takeListenedControl();
  // The desktop bindings the run started with, and the table in use from the next frame on.
  // Without input the defaults are empty and setting changes nothing.
  static const BindingTable& defaultBindings();
  static void setBindings(BindingTable table);
};

}  // namespace gw
