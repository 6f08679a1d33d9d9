/*
 * Registers the pad as the raw input's script sink and unregisters it before `pad_` is destroyed,
 * so no dangling pointer stays behind.
 */
#include "engine/input/gamepad_virtual.h"

#include "engine/input/detail/sdl_input_virtual_pad.h"

namespace gw {

VirtualGamepad::VirtualGamepad(RawInputState& raw) : raw_(raw), pad_(std::make_unique<detail::SdlVirtualPad>(raw)) {
  raw.setGamepadScriptSink(pad_.get());
}

VirtualGamepad::~VirtualGamepad() { raw_.setGamepadScriptSink(nullptr); }

}  // namespace gw
