// Our names for keyboard keys and mouse buttons, independent of SDL. Keys are physical positions
// named after the US layout (W is the key above S on every layout), so movement keys stay put.
// Scripts and the bindings file spell them as keyName() does, in any letter case.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace gw {

// A table laid out by hand, rows of a kind together.
// clang-format off
enum class KeyCode {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Return, Escape, Backspace, Tab, CapsLock,
  Insert, Delete, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma, Period, Slash,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
};
// clang-format on
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::KeypadEnter) + 1;

enum class MouseButton { Left, Right, Middle };
inline constexpr std::size_t kMouseButtonCount = 3;

// "PageUp", "Alpha1", "LeftShift", "Space", ...
std::string_view keyName(KeyCode key);
std::optional<KeyCode> keyFromName(std::string_view name);

// "Left", "Right", "Middle".
std::string_view mouseButtonName(MouseButton button);
std::optional<MouseButton> mouseButtonFromName(std::string_view name);

}  // namespace gw
