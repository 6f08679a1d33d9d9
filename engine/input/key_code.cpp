/*
 * Turns keys and mouse buttons into names and back, using one constant table per enum for both
 * directions, so the two cannot disagree on a spelling. Static assertions stop the build when a
 * table reports that it is out of enum order, so a new enumerator needs its row at the matching
 * place.
 */
#include "engine/input/key_code.h"

#include "engine/input/detail/enum_names.h"

namespace gw {
namespace {

using enum KeyCode;

// A table laid out by hand, rows of a kind together.
// clang-format off
constexpr detail::EnumNames<KeyCode, kKeyCount> kKeyNames({{
    {A, "A"}, {B, "B"}, {C, "C"}, {D, "D"}, {E, "E"}, {F, "F"}, {G, "G"}, {H, "H"}, {I, "I"},
    {J, "J"}, {K, "K"}, {L, "L"}, {M, "M"}, {N, "N"}, {O, "O"}, {P, "P"}, {Q, "Q"}, {R, "R"},
    {S, "S"}, {T, "T"}, {U, "U"}, {V, "V"}, {W, "W"}, {X, "X"}, {Y, "Y"}, {Z, "Z"},
    {Alpha0, "Alpha0"}, {Alpha1, "Alpha1"}, {Alpha2, "Alpha2"}, {Alpha3, "Alpha3"}, {Alpha4, "Alpha4"},
    {Alpha5, "Alpha5"}, {Alpha6, "Alpha6"}, {Alpha7, "Alpha7"}, {Alpha8, "Alpha8"}, {Alpha9, "Alpha9"},
    {F1, "F1"}, {F2, "F2"}, {F3, "F3"}, {F4, "F4"}, {F5, "F5"}, {F6, "F6"},
    {F7, "F7"}, {F8, "F8"}, {F9, "F9"}, {F10, "F10"}, {F11, "F11"}, {F12, "F12"},
    {Space, "Space"}, {Return, "Return"}, {Escape, "Escape"}, {Backspace, "Backspace"}, {Tab, "Tab"},
    {CapsLock, "CapsLock"},
    {Insert, "Insert"}, {Delete, "Delete"}, {Home, "Home"}, {End, "End"}, {PageUp, "PageUp"},
    {PageDown, "PageDown"},
    {UpArrow, "UpArrow"}, {DownArrow, "DownArrow"}, {LeftArrow, "LeftArrow"}, {RightArrow, "RightArrow"},
    {LeftShift, "LeftShift"}, {RightShift, "RightShift"}, {LeftControl, "LeftControl"},
    {RightControl, "RightControl"}, {LeftAlt, "LeftAlt"}, {RightAlt, "RightAlt"},
    {Minus, "Minus"}, {Equals, "Equals"}, {LeftBracket, "LeftBracket"}, {RightBracket, "RightBracket"},
    {Backslash, "Backslash"}, {Semicolon, "Semicolon"}, {Quote, "Quote"}, {BackQuote, "BackQuote"},
    {Comma, "Comma"}, {Period, "Period"}, {Slash, "Slash"},
    {Keypad0, "Keypad0"}, {Keypad1, "Keypad1"}, {Keypad2, "Keypad2"}, {Keypad3, "Keypad3"},
    {Keypad4, "Keypad4"}, {Keypad5, "Keypad5"}, {Keypad6, "Keypad6"}, {Keypad7, "Keypad7"},
    {Keypad8, "Keypad8"}, {Keypad9, "Keypad9"},
    {KeypadPeriod, "KeypadPeriod"}, {KeypadDivide, "KeypadDivide"}, {KeypadMultiply, "KeypadMultiply"},
    {KeypadMinus, "KeypadMinus"}, {KeypadPlus, "KeypadPlus"}, {KeypadEnter, "KeypadEnter"},
}});
// clang-format on
static_assert(kKeyNames.inEnumOrder());

// A table laid out by hand, rows of a kind together.
// clang-format off
constexpr detail::EnumNames<MouseButton, kMouseButtonCount> kMouseButtonNames({{
    {MouseButton::Left, "Left"},
    {MouseButton::Right, "Right"},
    {MouseButton::Middle, "Middle"},
}});
// clang-format on
static_assert(kMouseButtonNames.inEnumOrder());

}  // namespace

// Scripts and the bindings file use these spellings, so changing the text of a row makes files
// already written with the old one stop matching. The table is sized by kKeyCount, which is taken
// from KeypadEnter; a key added after that one would fall outside the count.
std::string_view keyName(KeyCode key) { return kKeyNames.name(key); }
// The digit row and the keypad have separate names, "Alpha1" and "Keypad1", and a bare "1" has no
// row.
std::optional<KeyCode> keyFromName(std::string_view name) { return kKeyNames.find(name); }

// Unlike kKeyCount, kMouseButtonCount is a written number, so a new button means changing the
// enum, the count and the table together.
std::string_view mouseButtonName(MouseButton button) { return kMouseButtonNames.name(button); }
// Looks only among the mouse buttons: "Left" is a button here, while the key table has "LeftArrow"
// and "LeftShift" but no plain "Left".
std::optional<MouseButton> mouseButtonFromName(std::string_view name) { return kMouseButtonNames.find(name); }

}  // namespace gw
