/*
 * Turns controller buttons and axes into their spelled names and back through two tables built at
 * compile time. The lookups by name return an optional, so text that matches no row comes back
 * empty and not as some default button; the input script reader builds its unknown-name errors on
 * that.
 */
#include "engine/input/gamepad.h"

#include "engine/input/detail/enum_names.h"

namespace gw {
namespace {

constexpr detail::EnumNames<GamepadButton, kGamepadButtonCount> kButtonNames({{
    {GamepadButton::A, "A"},
    {GamepadButton::B, "B"},
    {GamepadButton::X, "X"},
    {GamepadButton::Y, "Y"},
    {GamepadButton::Back, "Back"},
    {GamepadButton::Guide, "Guide"},
    {GamepadButton::Start, "Start"},
    {GamepadButton::LeftStick, "LeftStick"},
    {GamepadButton::RightStick, "RightStick"},
    {GamepadButton::LeftShoulder, "LeftShoulder"},
    {GamepadButton::RightShoulder, "RightShoulder"},
    {GamepadButton::DPadUp, "DPadUp"},
    {GamepadButton::DPadDown, "DPadDown"},
    {GamepadButton::DPadLeft, "DPadLeft"},
    {GamepadButton::DPadRight, "DPadRight"},
}});
// Stops the build when the rows and the enum fall out of step, so a new button needs its row here.
static_assert(kButtonNames.inEnumOrder());

constexpr detail::EnumNames<GamepadAxis, kGamepadAxisCount> kAxisNames({{
    {GamepadAxis::LeftX, "LeftX"},
    {GamepadAxis::LeftY, "LeftY"},
    {GamepadAxis::RightX, "RightX"},
    {GamepadAxis::RightY, "RightY"},
    {GamepadAxis::LeftTrigger, "LeftTrigger"},
    {GamepadAxis::RightTrigger, "RightTrigger"},
}});
static_assert(kAxisNames.inEnumOrder());

}  // namespace

std::string_view gamepadButtonName(GamepadButton button) { return kButtonNames.name(button); }
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) { return kButtonNames.find(name); }
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name) { return kAxisNames.find(name); }

}  // namespace gw
