// The devices' state for one World: keyboard, mouse, fingers, typed text and game controllers.
// Feeders (the SDL bridge, input scripts, tests) report events at any time between frames;
// advanceFrame() at the start of a frame turns them into what the whole frame reads (edge rules
// in button_tracker.h). Game code reads it through Input (input.h).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/button_tracker.h"
#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer_event.h"
#include "engine/math/vec2.h"

namespace gw {

// "Mouse X"/"Mouse Y" per pixel of motion in a frame.
inline constexpr float kMouseAxisPerPixel = 0.1f;

class RawInputState {
 public:
  // ---- feeding, between frames ----
  void pressKey(KeyCode key) { keys_[index(key)].press(); }
  void releaseKey(KeyCode key) { keys_[index(key)].release(); }
  // The left button also drives the mouse pointer (kMousePointerId).
  void pressMouseButton(MouseButton button);
  void releaseMouseButton(MouseButton button);
  // `motion` is given separately because a captured mouse moves without changing position.
  void moveMouse(Vec2 position, Vec2 motion);
  void moveMouseTo(Vec2 position) { moveMouse(position, position - pendingMousePosition_); }
  // Puts the cursor at `position` at once and with no motion: where a run starts it, the same
  // in every mode, so that a script's first "mouse X Y" moves it alike.
  void placeMouse(Vec2 position);
  // A finger that is already down moves instead of beginning again; moving or ending a finger
  // that is not down is ignored.
  void beginTouch(int id, Vec2 position);
  void moveTouch(int id, Vec2 position);
  void endTouch(int id, Vec2 position);
  void typeText(std::string_view utf8) { pendingText_ += utf8; }
  void pressGamepadButton(GamepadButton button) { gamepadButtons_[index(button)].press(); }
  void releaseGamepadButton(GamepadButton button) { gamepadButtons_[index(button)].release(); }
  void setGamepadAxis(GamepadAxis axis, float value) { pendingGamepadAxes_[index(axis)] = value; }
  // Scripted controller input goes through `sink` while one is set, which reports it back
  // through the two calls above, and straight into the state otherwise.
  void setGamepadScriptSink(GamepadScriptSink* sink) { gamepadScriptSink_ = sink; }
  void scriptGamepadButton(GamepadButton button, bool down);
  void scriptGamepadAxis(GamepadAxis axis, float value);
  // Releases every key and button and lifts every finger (the window lost focus).
  void releaseAll();

  void advanceFrame();

  // ---- claims, during the frame: the UI takes what lands on its widgets ----
  // A claimed pointer (a finger, or kMousePointerId) stays claimed until it goes up; a claimed
  // mouse button until it is released. Bindings never see a claimed mouse button.
  void claimPointer(int id);
  void claimMouseButton(MouseButton button) { mouseClaimed_[index(button)] = true; }
  bool pointerClaimed(int id) const;
  bool mouseButtonClaimed(MouseButton button) const { return mouseClaimed_[index(button)]; }
  // Drops this frame's mouse-pointer events: a captured cursor points at nothing.
  void withholdMousePointerEvents();
  bool mousePointsAtUi() const { return !mouseWithheld_; }

  // ---- reading, what this frame sees ----
  const ButtonTracker& key(KeyCode key) const { return keys_[index(key)]; }
  const ButtonTracker& mouseButton(MouseButton button) const { return mouseButtons_[index(button)]; }
  const ButtonTracker& gamepadButton(GamepadButton button) const { return gamepadButtons_[index(button)]; }
  float gamepadAxis(GamepadAxis axis) const { return gamepadAxes_[index(axis)]; }
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseMotion() const { return mouseMotion_; }
  // "Horizontal" (D/A and the right/left arrows) and "Vertical" (W/S and up/down): -1, 0 or 1;
  // "Mouse X" and "Mouse Y": this frame's motion; any other name 0.
  float axis(std::string_view name) const;
  std::span<const Touch> touches() const { return touches_; }
  std::span<const PointerEvent> pointerEvents() const { return pointerEvents_; }
  std::string_view typedText() const { return typedText_; }

 private:
  struct Finger {
    int id;
    Vec2 position;
    bool down, began, moved;
  };

  template <class Enum>
  static constexpr std::size_t index(Enum value) {
    return static_cast<std::size_t>(value);
  }
  Finger* findFinger(int id);
  void queuePointer(PointerEvent event);
  void expireClaims();
  float keyAxis(KeyCode positive, KeyCode alternatePositive, KeyCode negative, KeyCode alternateNegative) const;

  std::array<ButtonTracker, kKeyCount> keys_{};
  std::array<ButtonTracker, kMouseButtonCount> mouseButtons_{};
  std::array<ButtonTracker, kGamepadButtonCount> gamepadButtons_{};
  std::array<float, kGamepadAxisCount> pendingGamepadAxes_{}, gamepadAxes_{};
  Vec2 pendingMousePosition_, pendingMouseMotion_, mousePosition_, mouseMotion_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<PointerEvent> pendingPointerEvents_, pointerEvents_;
  std::string pendingText_, typedText_;
  std::vector<int> claimedPointers_;
  std::array<bool, kMouseButtonCount> mouseClaimed_{};
  bool mouseWithheld_ = false;
  GamepadScriptSink* gamepadScriptSink_ = nullptr;
};

}  // namespace gw
