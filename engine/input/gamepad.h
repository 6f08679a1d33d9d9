// Game-controller buttons and axes, named as the bindings file spells them. Every attached
// controller feeds the same state: the desktop game has one player. Stick axes read -1..1 with up
// and right positive; triggers read 0..1.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace gw {

enum class GamepadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
};
inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::DPadRight) + 1;

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::RightTrigger) + 1;

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name);

}  // namespace gw
