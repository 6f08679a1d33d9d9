// The controls a player may bind again, read off a binding table. An action is a button's name
// ("Jump") or one direction of an axis bound to a key pair ("MoveH+", "MoveH-"); each has two
// keyboard slots (keys or mouse buttons, the action's first two controls in table order) and,
// for a button, one controller-button slot. A slot stands for every line of its action with its
// control, whatever else must be held: "Z while LeftControl" and "Z while RightControl" are one
// slot, so rebinding it moves both. Overrides name slots by id ("Jump.key1", "MoveH+.key2",
// "Undo.pad") and are applied to the shipped table, never to an already rebound one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/binding_table.h"

namespace gw {

enum class SlotDevice { Keyboard, Gamepad };
inline constexpr int kKeyboardSlots = 2;

struct BindingSlot {
  std::string id;
  std::string action;
  SlotDevice device = SlotDevice::Keyboard;
  std::optional<ButtonControl> control;  // none: nothing bound there
  std::vector<ButtonControl> modifiers;  // one of these is held with it, when any
  bool axisKey = false;                  // one key of a pair: it may change but not go
};

// Slot id -> its new control; none unbinds it.
using BindingOverrides = std::map<std::string, std::optional<ButtonControl>>;

// `action`'s slots in `defaults`, holding what `overrides` put there: key1, key2 and, for a
// button, pad. None for a name the table does not bind as a button or a key-pair axis.
std::vector<BindingSlot> bindingSlots(const BindingTable& defaults, std::string_view action,
                                      const BindingOverrides& overrides = {});

BindingTable withOverrides(const BindingTable& defaults, const BindingOverrides& overrides);

// "Jump.key1=key X;Undo.pad=gamepad Y;Remove.key2=none", in slot-id order.
std::string formatOverrides(const BindingOverrides& overrides);

struct OverridesParse {
  BindingOverrides overrides;         // every entry that read and names a slot of `defaults`
  std::vector<std::string> problems;  // one line per entry left out, saying why
};
OverridesParse parseOverrides(std::string_view text, const BindingTable& defaults);

}  // namespace gw
