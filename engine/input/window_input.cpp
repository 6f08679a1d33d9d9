/*
 * Ties an InputSystem to the SDL event stream for as long as the object lives.
 */
#include "engine/input/window_input.h"

#include "engine/input/detail/sdl_input.h"
#include "engine/input/input_system.h"
#include "engine/platform/detail/sdl_event_hub.h"

namespace gw {

// Members are destroyed in reverse order, so the subscription goes first and its handler cannot be
// left with a pointer to a dead bridge.
struct WindowInput::Link {
  detail::SdlInputBridge bridge;
  detail::SdlEventHub::Subscription subscription;
};

WindowInput::WindowInput(InputSystem& input) : input_(input), link_(std::make_unique<Link>()) {
  link_->bridge.enableGameControllers();
  link_->bridge.warpMouse(input.raw().mousePosition());
  link_->subscription = detail::SdlEventHub::subscribe(
      [bridge = &link_->bridge, raw = &input.raw()](const SDL_Event& event) { bridge->handle(event, *raw); });
  input.pointerCapture().setListener(detail::SdlInputBridge::captureMouse);
}

WindowInput::~WindowInput() {
  // The listener is dropped before the cursor is freed.
  input_.pointerCapture().setListener(nullptr);
  detail::SdlInputBridge::captureMouse(false);
}

}  // namespace gw
