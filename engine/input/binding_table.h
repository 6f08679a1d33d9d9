// The desktop bindings: which keys, mouse buttons, mouse motion and controller inputs feed which
// virtual axes and buttons. The table is data (assets/input/desktop_bindings.txt, format in its
// header); loading validates every line and keeps the lines that read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/key_code.h"
#include "engine/input/line_error.h"

namespace gw {

using ButtonControl = std::variant<KeyCode, MouseButton, GamepadButton>;

struct KeyPairControl {
  KeyCode positive, negative;  // +1 while positive is held, -1 while negative is, 0 for both
  friend bool operator==(const KeyPairControl&, const KeyPairControl&) = default;
};
enum class MouseMotionAxis { X, Y };  // "Mouse X" / "Mouse Y"
using AxisControl = std::variant<KeyPairControl, MouseMotionAxis, GamepadAxis>;

struct ButtonBinding {
  std::string name;
  ButtonControl control;
  std::optional<ButtonControl> whileHeld;  // the binding counts only while this is held too
  friend bool operator==(const ButtonBinding&, const ButtonBinding&) = default;
};

struct AxisBinding {
  std::string name;
  AxisControl control;
  float scale = 1;
  std::optional<ButtonControl> whileHeld;
  friend bool operator==(const AxisBinding&, const AxisBinding&) = default;
};

struct BindingTable {
  std::vector<ButtonBinding> buttons;
  std::vector<AxisBinding> axes;
};

struct BindingParseResult {
  BindingTable table;             // every line that read
  std::vector<LineError> errors;  // every line that did not
};

BindingParseResult parseBindings(std::string_view text);

// One control as the table spells it: "key Space", "mouse Left", "gamepad A"; parsing sets
// `error` for anything else.
std::string controlText(const ButtonControl& control);
std::optional<ButtonControl> parseButtonControl(std::string_view text, std::string& error);

// The shipped table (resource "Input/desktop_bindings"). A missing table is logged and gives no
// bindings; each bad line is logged with its number and skipped.
BindingTable loadDesktopBindings();

}  // namespace gw
