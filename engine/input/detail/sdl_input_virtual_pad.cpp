#include "engine/input/detail/sdl_input_virtual_pad.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include "engine/platform/log.h"

namespace gw::detail {
namespace {

bool isJoystickOrControllerEvent(Uint32 type) { return type >= SDL_JOYAXISMOTION && type < SDL_FINGERDOWN; }
bool isControllerInput(Uint32 type) {
  return type == SDL_CONTROLLERBUTTONDOWN || type == SDL_CONTROLLERBUTTONUP || type == SDL_CONTROLLERAXISMOTION;
}

bool isTrigger(SDL_GameControllerAxis axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// SDL maps a virtual controller's trigger from the joystick's whole range onto 0..32767, so a
// released trigger is the joystick's lowest value, not its middle.
Sint16 joystickValue(SdlAxisValue controller) {
  if (!isTrigger(controller.axis)) return controller.value;
  return static_cast<Sint16>(std::lround(controller.value * 65535.0 / 32767.0) - 32768);
}

}  // namespace

SdlVirtualPad::~SdlVirtualPad() {
  if (state_ != State::Attached) return;
  SDL_GameControllerClose(controller_);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) != instance_) continue;
    SDL_JoystickDetachVirtual(i);
    break;
  }
  SDL_FilterEvents(takeOwnEvent, this);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL holds a guide button's release back for a quarter of a second of real time, which a
// replay to the frame cannot wait for: that button goes straight in.
void SdlVirtualPad::setButton(GamepadButton button, bool down) {
  if (button == GamepadButton::Guide || !attached()) {
    down ? raw_.pressGamepadButton(button) : raw_.releaseGamepadButton(button);
    return;
  }
  SDL_JoystickSetVirtualButton(SDL_GameControllerGetJoystick(controller_), sdlButtonFor(button), down ? 1 : 0);
  play();
}

void SdlVirtualPad::setAxis(GamepadAxis axis, float value) {
  if (!attached()) {
    raw_.setGamepadAxis(axis, value);
    return;
  }
  const SdlAxisValue sdl = sdlAxisFor(axis, value);
  SDL_JoystickSetVirtualAxis(SDL_GameControllerGetJoystick(controller_), sdl.axis, joystickValue(sdl));
  play();
}

bool SdlVirtualPad::attached() {
  if (state_ == State::Unattached) attach();
  return state_ == State::Attached;
}

// A joystick of the game-controller type gets SDL's own mapping: its buttons and axes in the
// order of SDL's controller buttons and axes.
void SdlVirtualPad::attach() {
  state_ = State::Unavailable;
  // SDL drops controller input while no window of ours has the focus, and an offscreen window
  // never has it; a script plays whatever has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    logWarning(std::string("scripted controller input skips SDL, which has no game controllers: ") + SDL_GetError());
    return;
  }
  deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
  controller_ = deviceIndex_ < 0 ? nullptr : SDL_GameControllerOpen(deviceIndex_);
  if (!controller_) {
    logWarning(std::string("scripted controller input skips SDL, which gave no virtual controller: ") + SDL_GetError());
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return;
  }
  SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller_);
  instance_ = SDL_JoystickInstanceID(joystick);
  state_ = State::Attached;
  logInfo("The script's controller lines play through SDL's virtual game controller");
  for (const GamepadAxis trigger : {GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger}) {
    const SdlAxisValue released = sdlAxisFor(trigger, 0);
    SDL_JoystickSetVirtualAxis(joystick, released.axis, joystickValue(released));
  }
  play();
}

void SdlVirtualPad::play() {
  SDL_GameControllerUpdate();
  SDL_FilterEvents(takeOwnEvent, this);
}

bool SdlVirtualPad::isOwn(const SDL_Event& event) const {
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
    case SDL_CONTROLLERDEVICEADDED: return event.cdevice.which == deviceIndex_;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return event.cbutton.which == instance_;
    case SDL_CONTROLLERAXISMOTION: return event.caxis.which == instance_;
    default: return event.jdevice.which == instance_;  // every other joystick event leads with it
  }
}

int SdlVirtualPad::takeOwnEvent(void* data, SDL_Event* event) {
  constexpr int kKeep = 1, kTake = 0;
  if (!isJoystickOrControllerEvent(event->type)) return kKeep;
  auto& pad = *static_cast<SdlVirtualPad*>(data);
  if (pad.isOwn(*event)) {
    if (isControllerInput(event->type)) pad.bridge_.handle(*event, pad.raw_);
    return kTake;
  }
  return SDL_WasInit(SDL_INIT_VIDEO) ? kKeep : kTake;
}

}  // namespace gw::detail
