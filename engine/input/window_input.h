#pragma once
// Connects the window's event stream to an InputSystem: keys, mouse, touches and game
// controllers reach its raw input from then on. Made after the window opens; it must go before
// the window does (it closes the controllers it opened). The window's cursor starts where the
// raw input has it. It also shows the mouse-look capture to the system: a captured cursor is
// hidden and moves relatively. Headless runs need none.
#include <memory>

namespace gw {

class InputSystem;

class WindowInput {
 public:
  explicit WindowInput(InputSystem& input);
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

 private:
  struct Link;
  InputSystem& input_;
  std::unique_ptr<Link> link_;
};

}  // namespace gw
