// Engine-internal (never included by game code): SDL's input events into a RawInputState. The
// owner of SDL's event pump keeps one bridge next to the window and hands it every event; events
// that are not input are ignored. The bridge opens game controllers as SDL reports them and
// closes them when it goes, so it must go before SDL_Quit.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <utility>
#include <vector>

#include "engine/input/raw_input_state.h"
#include "engine/math/vec2.h"

namespace gw::detail {

// Our controller inputs as SDL's game-controller layer numbers them, and a value of ours as its
// axis reads it; the bridge below reads SDL's back the other way.
SDL_GameControllerButton sdlButtonFor(GamepadButton button);
struct SdlAxisValue {
  SDL_GameControllerAxis axis;
  Sint16 value;
};
SdlAxisValue sdlAxisFor(GamepadAxis axis, float value);

class SdlInputBridge {
 public:
  SdlInputBridge() = default;
  ~SdlInputBridge();
  SdlInputBridge(const SdlInputBridge&) = delete;
  SdlInputBridge& operator=(const SdlInputBridge&) = delete;

  // Starts SDL's game-controller subsystem (after SDL_Init); SDL then reports the controllers
  // already attached as events. False, with a warning, when SDL cannot.
  bool enableGameControllers();

  void handle(const SDL_Event& event, RawInputState& raw);
  // Hides the cursor and reports relative motion while captured.
  static void captureMouse(bool captured);
  // Moves the window's cursor to `position` (ours, from the bottom left), so that what SDL
  // reports next agrees with where the raw input put it.
  void warpMouse(Vec2 position);

 private:
  void handleWindowEvent(const SDL_WindowEvent& event, RawInputState& raw);
  void handleFinger(const SDL_TouchFingerEvent& event, RawInputState& raw);
  void handleControllerDevice(const SDL_ControllerDeviceEvent& event, RawInputState& raw);
  void refreshScreenSize(Uint32 windowId);
  // SDL counts from the top left in window coordinates; we count from the bottom left.
  Vec2 fromWindow(float x, float y) const { return {x, screenSize_.y - 1 - y}; }
  int pointerIdFor(SDL_FingerID finger);  // the finger's number, given on first sight
  void forgetFinger(SDL_FingerID finger);

  Vec2 screenSize_{1, 1};
  std::vector<std::pair<SDL_FingerID, int>> fingers_;
  std::vector<SDL_GameController*> controllers_;
};

}  // namespace gw::detail
