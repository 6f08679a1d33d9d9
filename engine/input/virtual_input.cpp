/*
 * Forwards reads by name and the opening of feeds to the current InputSystem, which is looked up
 * again on each call.
 */
#include "engine/input/virtual_input.h"

#include "engine/input/input_system.h"

namespace gw {
namespace {

const VirtualInputState& virtualState() {
  // Nothing feeds this shared state, so any name reads 0 or false.
  static const VirtualInputState idle;
  InputSystem* system = InputSystem::current();
  return system ? system->virtualInput() : idle;
}

}  // namespace

float VirtualInput::axis(std::string_view name) { return virtualState().axis(name); }
bool VirtualInput::button(std::string_view name) { return virtualState().button(name); }
bool VirtualInput::buttonDown(std::string_view name) { return virtualState().buttonDown(name); }
bool VirtualInput::buttonUp(std::string_view name) { return virtualState().buttonUp(name); }

std::unique_ptr<VirtualInputFeed> VirtualInput::openFeed() {
  InputSystem* system = InputSystem::current();
  // Without a system the caller still gets a usable feed object, not a null pointer.
  return std::make_unique<VirtualInputFeed>(system ? &system->virtualInput() : nullptr);
}

}  // namespace gw
