/*
 * Runs one World's input frame: script, UI, capture, listener and bindings work in turn on the
 * same raw state, and the virtual state advances last.
 */
#include "engine/input/input_system.h"

#include <utility>

#include "engine/scene/time.h"

namespace gw {

// `bindings` is copied before it is moved from; this holds because defaults_ is declared ahead of
// bindings_.
InputSystem::InputSystem(BindingTable bindings) : defaults_(bindings), bindings_(std::move(bindings), virtual_) {}

InputSystem* InputSystem::current() {
  World* world = World::tryCurrent();
  return world ? world->findSystem<InputSystem>() : nullptr;
}

void InputSystem::playScript(InputScript script) {
  script_.reset();  // its feed lets go of what the old script held
  script_ = std::make_unique<InputScriptPlayer>(std::move(script), Time::frameCount(), raw_, virtual_);
}

void InputSystem::beginFrame() {
  if (script_) script_->playUpTo(Time::frameCount(), widgets_);
  raw_.advanceFrame();
  // Read before update can change it, so withholding and mouse motion use one value for the whole
  // frame.
  const bool captured = capture_.captured();
  if (captured) raw_.withholdMousePointerEvents();
  if (ui_) ui_->routePointers(raw_);
  capture_.update(raw_);
  listener_.watch(raw_);
  const bool listening = listener_.holdsBindings();
  bindings_.update(raw_, {.keys = !keyboardTaken() && !listening,
                          .gamepad = !listening,
                          .mouseMotion = !capture_.mouseLook() || captured});
  virtual_.advanceFrame(holds_.passingNames());
}

}  // namespace gw
