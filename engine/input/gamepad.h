// Game-controller buttons and axes, named as the bindings file spells them. Every attached
// controller feeds the same state: the desktop game has one player. Stick axes read -1..1 with up
// and right positive; triggers read 0..1.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace gw {

enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
};
inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::DPadRight) + 1;

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::RightTrigger) + 1;

// Where input scripts' controller lines go when a device takes them (SDL's virtual controller,
// see gamepad_virtual.h): it reports them back into the raw input as a pad would.
class GamepadScriptSink {
 public:
  virtual void setButton(GamepadButton button, bool down) = 0;
  virtual void setAxis(GamepadAxis axis, float value) = 0;

 protected:
  ~GamepadScriptSink() = default;
};

std::string_view gamepadButtonName(GamepadButton button);
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name);

}  // namespace gw
