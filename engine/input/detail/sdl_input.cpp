/*
 * Translates SDL events into changes of the raw input state, and the engine's controller buttons
 * and axes back into SDL's. handle picks the translation by event type; constant tables map keys,
 * buttons and axes, and a control without an entry is ignored. Mouse and finger positions go
 * through fromWindow, so the size of the event's window is refreshed before each conversion. The
 * bridge also keeps the controllers it has opened, one reference each, and the fingers now
 * touching with the small ids given to them, which last until the finger lifts.
 */
#include "engine/input/detail/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/log.h"

namespace gw::detail {
namespace {

using enum KeyCode;

// A table laid out by hand, rows of a kind together.
// clang-format off
constexpr std::pair<SDL_Scancode, KeyCode> kNamedScancodes[] = {
    {SDL_SCANCODE_SPACE, Space}, {SDL_SCANCODE_RETURN, Return}, {SDL_SCANCODE_ESCAPE, Escape},
    {SDL_SCANCODE_BACKSPACE, Backspace}, {SDL_SCANCODE_TAB, Tab}, {SDL_SCANCODE_CAPSLOCK, CapsLock},
    {SDL_SCANCODE_INSERT, Insert}, {SDL_SCANCODE_DELETE, Delete}, {SDL_SCANCODE_HOME, Home},
    {SDL_SCANCODE_END, End}, {SDL_SCANCODE_PAGEUP, PageUp}, {SDL_SCANCODE_PAGEDOWN, PageDown},
    {SDL_SCANCODE_UP, UpArrow}, {SDL_SCANCODE_DOWN, DownArrow}, {SDL_SCANCODE_LEFT, LeftArrow},
    {SDL_SCANCODE_RIGHT, RightArrow}, {SDL_SCANCODE_LSHIFT, LeftShift}, {SDL_SCANCODE_RSHIFT, RightShift},
    {SDL_SCANCODE_LCTRL, LeftControl}, {SDL_SCANCODE_RCTRL, RightControl}, {SDL_SCANCODE_LALT, LeftAlt},
    {SDL_SCANCODE_RALT, RightAlt}, {SDL_SCANCODE_MINUS, Minus}, {SDL_SCANCODE_EQUALS, Equals},
    {SDL_SCANCODE_LEFTBRACKET, LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, RightBracket},
    {SDL_SCANCODE_BACKSLASH, Backslash}, {SDL_SCANCODE_SEMICOLON, Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Quote}, {SDL_SCANCODE_GRAVE, BackQuote}, {SDL_SCANCODE_COMMA, Comma},
    {SDL_SCANCODE_PERIOD, Period}, {SDL_SCANCODE_SLASH, Slash}, {SDL_SCANCODE_KP_0, Keypad0},
    {SDL_SCANCODE_KP_PERIOD, KeypadPeriod}, {SDL_SCANCODE_KP_DIVIDE, KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, KeypadMultiply}, {SDL_SCANCODE_KP_MINUS, KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, KeypadPlus}, {SDL_SCANCODE_KP_ENTER, KeypadEnter}, {SDL_SCANCODE_0, Alpha0},
};
// clang-format on

// Runs of scancodes that SDL numbers in the same order as our keys.
struct ScancodeRun {
  SDL_Scancode first;
  KeyCode firstKey;
  // How many keys the run covers, the first included. SDL numbers 0 after 9, on the keypad too, so
  // the digit runs stop at nine and both zeros stand in the named table.
  int count;
};
// A table laid out by hand, rows of a kind together.
// clang-format off
constexpr ScancodeRun kScancodeRuns[] = {
    {SDL_SCANCODE_A, A, 26},
    {SDL_SCANCODE_1, Alpha1, 9},
    {SDL_SCANCODE_F1, F1, 12},
    {SDL_SCANCODE_KP_1, Keypad1, 9},
};
// clang-format on

std::optional<KeyCode> keyFor(SDL_Scancode scancode) {
  // Built on the first call and kept, so a lookup is one array access. Scancodes in neither table
  // stay empty.
  static const std::array<std::optional<KeyCode>, SDL_NUM_SCANCODES> table = [] {
    std::array<std::optional<KeyCode>, SDL_NUM_SCANCODES> t{};
    for (const auto& [code, key] : kNamedScancodes) t[code] = key;
    // Both enums must number a run without gaps: F1 plus 4 has to be F5 on either side. A key
    // inserted into the middle of a KeyCode run would shift the ones after it.
    for (const ScancodeRun& run : kScancodeRuns)
      for (int i = 0; i < run.count; ++i) t[run.first + i] = static_cast<KeyCode>(static_cast<int>(run.firstKey) + i);
    return t;
  }();
  // The scancode comes straight from an event, so it is checked before it is used as an index.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return std::nullopt;
  return table[scancode];
}

std::optional<MouseButton> mouseButtonFor(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    // Further buttons, such as the side buttons of a mouse, have no MouseButton and are dropped by
    // the caller.
    default: return std::nullopt;
  }
}

// A table laid out by hand, rows of a kind together.
// clang-format off
constexpr std::pair<SDL_GameControllerButton, GamepadButton> kGamepadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, GamepadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
};
// clang-format on

// SDL's sticks grow downwards along y; ours grow upwards, like the screen.
struct GamepadAxisEntry {
  SDL_GameControllerAxis sdl;
  GamepadAxis axis;
  // Applied in both directions, by setGamepadAxis and sdlAxisFor, so a value sent out and read
  // back keeps its sign.
  bool flipped;
};
// A table laid out by hand, rows of a kind together.
// clang-format off
constexpr GamepadAxisEntry kGamepadAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, GamepadAxis::LeftX, false},
    {SDL_CONTROLLER_AXIS_LEFTY, GamepadAxis::LeftY, true},
    {SDL_CONTROLLER_AXIS_RIGHTX, GamepadAxis::RightX, false},
    {SDL_CONTROLLER_AXIS_RIGHTY, GamepadAxis::RightY, true},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadAxis::LeftTrigger, false},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GamepadAxis::RightTrigger, false},
};
// clang-format on
constexpr float kAxisRange = 32767.0f;

void setGamepadAxis(const SDL_ControllerAxisEvent& event, RawInputState& raw) {
  for (const GamepadAxisEntry& entry : kGamepadAxes) {
    if (entry.sdl != event.axis) continue;
    // SDL's values run from -32768 to 32767, so full negative deflection would come out slightly
    // below -1 without the limit; on a flipped axis it becomes exactly 1.
    const float value = std::max(-1.0f, static_cast<float>(event.value) / kAxisRange);
    raw.setGamepadAxis(entry.axis, entry.flipped ? -value : value);
  }
}

void setGamepadButton(const SDL_ControllerButtonEvent& event, RawInputState& raw) {
  for (const auto& [sdl, button] : kGamepadButtons) {
    if (sdl != event.button) continue;
    event.state == SDL_PRESSED ? raw.pressGamepadButton(button) : raw.releaseGamepadButton(button);
  }
}

void setKey(const SDL_KeyboardEvent& event, RawInputState& raw) {
  // SDL repeats key-down events while a key is held; only the first press and the release go on.
  if (event.repeat) return;
  // A scancode names the key's place on the keyboard, not the letter printed on it, so bindings
  // keep their positions across keyboard layouts.
  const std::optional<KeyCode> key = keyFor(event.keysym.scancode);
  if (!key) return;
  event.state == SDL_PRESSED ? raw.pressKey(*key) : raw.releaseKey(*key);
}

}  // namespace

// The way back through the table that setGamepadButton reads; a button without an entry gives
// SDL's invalid value.
SDL_GameControllerButton sdlButtonFor(GamepadButton button) {
  for (const auto& [sdl, ours] : kGamepadButtons)
    if (ours == button) return sdl;
  return SDL_CONTROLLER_BUTTON_INVALID;
}

SdlAxisValue sdlAxisFor(GamepadAxis axis, float value) {
  for (const GamepadAxisEntry& entry : kGamepadAxes) {
    if (entry.axis != axis) continue;
    // Limiting first keeps the product within Sint16. For LeftY, 0.5 is flipped to -0.5, scaled to
    // -16383.5 and rounded away from zero to -16384.
    const float ours = std::clamp(entry.flipped ? -value : value, -1.0f, 1.0f);
    return {entry.sdl, static_cast<Sint16>(std::lround(ours * kAxisRange))};
  }
  return {SDL_CONTROLLER_AXIS_INVALID, 0};
}

SdlInputBridge::~SdlInputBridge() {
  // One close per entry is right because handleControllerDevice gives back the extra reference
  // when SDL reports a controller again.
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
}

// Controllers plugged in already need no search of their own: once the subsystem runs, SDL
// announces them with added events, which reach handle like later ones.
bool SdlInputBridge::enableGameControllers() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
  logWarning(std::string("game controllers are unavailable: ") + SDL_GetError());
  return false;
}

// Drivers without a pointing device (offscreen) cannot capture; nobody is there to miss it.
void SdlInputBridge::captureMouse(bool captured) {
  static bool failureReported = false;
  // Letting the mouse go is never reported, and a failed capture at most once, since this may be
  // called again and again. The flag is static, so it is shared between all bridges.
  if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) == 0 || !captured || failureReported) return;
  failureReported = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "offscreen") return;
  logWarning(std::string("the mouse cannot be captured for looking around: ") + SDL_GetError());
}

void SdlInputBridge::warpMouse(Vec2 position) {
  // Works on the window whose GL context is current on this thread; without one the pointer stays
  // where it is.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window) return;
  // The flip needs the window's present height, and no event has to have arrived before this call.
  refreshScreenSize(SDL_GetWindowID(window));
  const Vec2 at = fromWindow(position.x, position.y);  // the flip is its own inverse
  SDL_WarpMouseInWindow(window, static_cast<int>(at.x), static_cast<int>(at.y));
}

void SdlInputBridge::refreshScreenSize(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  // An unknown window or an empty size leaves the last usable size in place, so positions are not
  // scaled or flipped against zero.
  if (width > 0 && height > 0) screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

void SdlInputBridge::handle(const SDL_Event& event, RawInputState& raw) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: setKey(event.key, raw); break;
    case SDL_TEXTINPUT: raw.typeText(event.text.text); break;
    case SDL_MOUSEMOTION:
      // Touches arrive as finger events; SDL's mouse copies of them would count twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      refreshScreenSize(event.motion.windowID);
      // SDL's y grows downwards, so the vertical motion is negated to agree with the flipped
      // position.
      raw.moveMouse(fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                    {static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The finger events already report this touch; its mouse copy would press a mouse button as
      // well.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const std::optional<MouseButton> button = mouseButtonFor(event.button.button);
      if (!button) break;
      refreshScreenSize(event.button.windowID);
      // The position only: motion comes from motion events, and a first click must not jerk the view.
      raw.moveMouse(fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), Vec2::zero());
      // The position has been set just above, so the pointer is already at the click when the
      // button changes.
      event.button.state == SDL_PRESSED ? raw.pressMouseButton(*button) : raw.releaseMouseButton(*button);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger, raw); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: setGamepadButton(event.cbutton, raw); break;
    case SDL_CONTROLLERAXISMOTION: setGamepadAxis(event.caxis, raw); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: handleControllerDevice(event.cdevice, raw); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window, raw); break;
    default: break;
  }
}

void SdlInputBridge::handleWindowEvent(const SDL_WindowEvent& event, RawInputState& raw) {
  // For this event data1 and data2 are the new width and height.
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.data1 > 0 && event.data2 > 0)
    screenSize_ = {static_cast<float>(event.data1), static_cast<float>(event.data2)};
  // Keys let go while another window has focus never reach us; nothing may stay held.
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) raw.releaseAll();
}

void SdlInputBridge::handleFinger(const SDL_TouchFingerEvent& event, RawInputState& raw) {
  if (event.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, already seen as such
  refreshScreenSize(event.windowID);
  // SDL gives finger positions as fractions of the window: x 0.5 in a window 800 wide is 400. They
  // become window coordinates first and are then flipped like the mouse's.
  const Vec2 position = fromWindow(event.x * screenSize_.x, event.y * screenSize_.y);
  const int id = pointerIdFor(event.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    raw.beginTouch(id, position);
  } else if (event.type == SDL_FINGERMOTION) {
    raw.moveTouch(id, position);
  } else {
    raw.endTouch(id, position);
    // Must come after endTouch, which still needs the id. Forgetting the finger frees its number
    // for the next one.
    forgetFinger(event.fingerId);
  }
}

// Gives a finger the lowest number not in use and keeps it until the finger lifts. With fingers on
// 0 and 1, lifting the first lets the next finger take 0 while the other remains 1.
int SdlInputBridge::pointerIdFor(SDL_FingerID finger) {
  for (const auto& [known, id] : fingers_)
    if (known == finger) return id;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_.emplace_back(finger, id);
  return id;
}

void SdlInputBridge::forgetFinger(SDL_FingerID finger) {
  std::erase_if(fingers_, [finger](const auto& f) { return f.first == finger; });
}

void SdlInputBridge::handleControllerDevice(const SDL_ControllerDeviceEvent& event, RawInputState& raw) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // `which` is a device index here; SDL also reports controllers opened already.
    SDL_GameController* controller = SDL_GameControllerOpen(event.which);
    if (!controller) {
      logWarning(std::string("a game controller could not be opened: ") + SDL_GetError());
    } else if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) {
      SDL_GameControllerClose(controller);  // opening again only added a reference
    } else {
      controllers_.push_back(controller);
      const char* name = SDL_GameControllerName(controller);
      logInfo(std::string("game controller attached: ") + (name ? name : "unnamed"));
    }
    return;
  }
  // Removed: `which` is the instance id. The controllers act as one, so release them all.
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.which);
  // Only controllers that are open can be found by instance id, so for others there is nothing to
  // close.
  if (!controller) return;
  // Taken off the list before it is closed, so the destructor cannot close it a second time.
  std::erase(controllers_, controller);
  SDL_GameControllerClose(controller);
  // No release events can be counted on from a controller that is gone. Buttons held on another
  // controller are let go too, and its axes read 0 until it reports a new value.
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i) raw.releaseGamepadButton(static_cast<GamepadButton>(i));
  for (std::size_t i = 0; i < kGamepadAxisCount; ++i) raw.setGamepadAxis(static_cast<GamepadAxis>(i), 0);
}

}  // namespace gw::detail
