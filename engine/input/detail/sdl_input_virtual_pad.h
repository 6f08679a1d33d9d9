// Engine-internal: SDL's virtual game controller that input scripts press (see gamepad_virtual.h).
// It is attached at the first scripted controller line, so runs without one leave SDL's devices
// alone. Each change plays at once: SDL updates the virtual joystick, maps it through its
// game-controller layer, and the pad takes its own controller events off SDL's queue into the
// raw input, before a window's pump could hand them out a second time.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include "engine/input/detail/sdl_input.h"
#include "engine/input/gamepad.h"
#include "engine/input/raw_input_state.h"

namespace gw::detail {

class SdlVirtualPad final : public GamepadScriptSink {
 public:
  explicit SdlVirtualPad(RawInputState& raw) : raw_(raw) {}
  ~SdlVirtualPad();
  SdlVirtualPad(const SdlVirtualPad&) = delete;
  SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

  void setButton(GamepadButton button, bool down) override;
  void setAxis(GamepadAxis axis, float value) override;

 private:
  enum class State { Unattached, Attached, Unavailable };

  // False, after one warning, when SDL has no virtual controller to give.
  bool attached();
  void attach();
  // SDL maps what was set; the pad's events go to the raw input, SDL's other joystick events
  // stay for the window (or, with no window to take them, go).
  void play();
  static int takeOwnEvent(void* pad, SDL_Event* event);
  bool isOwn(const SDL_Event& event) const;

  RawInputState& raw_;
  SdlInputBridge bridge_;
  State state_ = State::Unattached;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID instance_ = -1;
  int deviceIndex_ = -1;  // as SDL numbered it when it was attached
};

}  // namespace gw::detail
