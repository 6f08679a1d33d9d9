/*
 * Answers each static call by looking up the current InputSystem afresh and forwarding to it, so
 * no system is remembered between calls. State reads go through two helpers that fall back to a
 * shared idle object, which lets their callers chain without a null check; key reads use the
 * stricter one. Requests, bindings and listener calls test for the system themselves and otherwise
 * return an empty value or do nothing.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace gw {
namespace {

// The idle state that a World without input reads.
const RawInputState& rawState() {
  // Static because callers hand out references, spans and string views into it that must outlive
  // the call.
  static const RawInputState idle;
  InputSystem* system = InputSystem::current();
  return system ? system->raw() : idle;
}

// Keys belong to a focused text field: typing a name must not also act as the game's keys.
const ButtonTracker& keyState(KeyCode key) {
  static const ButtonTracker idle;
  InputSystem* system = InputSystem::current();
  // The null test comes first, since `keyboardTaken()` needs a system. Both cases give the same
  // idle tracker, so callers cannot tell them apart.
  return !system || system->keyboardTaken() ? idle : system->raw().key(key);
}

}  // namespace

bool Input::key(KeyCode key) { return keyState(key).held(); }
bool Input::keyDown(KeyCode key) { return keyState(key).down(); }
bool Input::keyUp(KeyCode key) { return keyState(key).up(); }
bool Input::mouseButton(MouseButton button) { return rawState().mouseButton(button).held(); }
bool Input::mouseButtonDown(MouseButton button) { return rawState().mouseButton(button).down(); }
bool Input::mouseButtonUp(MouseButton button) { return rawState().mouseButton(button).up(); }
Vec2 Input::mousePosition() { return rawState().mousePosition(); }
float Input::axis(std::string_view name) { return rawState().axis(name); }
std::span<const Touch> Input::touches() { return rawState().touches(); }
std::span<const PointerEvent> Input::pointerEvents() { return rawState().pointerEvents(); }
std::string_view Input::typedText() { return rawState().typedText(); }
bool Input::pointerClaimed(int pointerId) { return rawState().pointerClaimed(pointerId); }

PointerRequest Input::requestPointer() {
  InputSystem* system = InputSystem::current();
  return system ? system->pointerCapture().request() : PointerRequest();
}

InputHold Input::holdGameInput(std::vector<std::string> passing) {
  InputSystem* system = InputSystem::current();
  // A default InputHold has no list behind it, so its `held()` is false.
  return system ? system->inputHolds().hold(std::move(passing)) : InputHold();
}

void Input::listenForControl(ControlFilter accepts) {
  if (InputSystem* system = InputSystem::current()) system->controlListener().listen(std::move(accepts));
}

void Input::stopListening() {
  if (InputSystem* system = InputSystem::current()) system->controlListener().cancel();
}

bool Input::listeningForControl() {
  InputSystem* system = InputSystem::current();
  return system && system->controlListener().listening();
}

std::optional<ButtonControl> Input::takeListenedControl() {
  InputSystem* system = InputSystem::current();
  return system ? system->controlListener().takeCaught() : std::nullopt;
}

const BindingTable& Input::defaultBindings() {
  // Returned by reference, so the empty table has to outlive the call.
  static const BindingTable none;
  InputSystem* system = InputSystem::current();
  return system ? system->defaultBindings() : none;
}

void Input::setBindings(BindingTable table) {
  // Without a system the table is dropped; an InputSystem made later does not get it.
  if (InputSystem* system = InputSystem::current()) system->setBindings(std::move(table));
}

}  // namespace gw
