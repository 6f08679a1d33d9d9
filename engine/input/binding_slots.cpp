/*
 * Turns a table of default bindings into slots that can be rebound one by one, and a set of
 * overrides back into a table. A slot id is the action, a dot and a device part; findSlot resolves
 * it by listing the action's slots again, so an id has meaning only against the defaults it came
 * from. parseOverrides reads overrides from text, bindingSlots puts them into the slots, and
 * withOverrides applies them to a copy of the defaults. An override without a control unbinds its
 * slot, while a slot without an override keeps its default.
 */
#include "engine/input/binding_slots.h"

#include <algorithm>

namespace gw {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

struct AxisDirection {
  std::string_view name;
  bool positive;
};

// A name ending in '+' or '-' asks for one half of an axis: "Horizontal+" gives "Horizontal" and
// positive. A lone "+" is too short and counts as a button name. The returned name is a view into
// action, which must outlive it.
std::optional<AxisDirection> axisDirection(std::string_view action) {
  if (action.size() < 2 || (!action.ends_with('+') && !action.ends_with('-'))) return std::nullopt;
  return AxisDirection{action.substr(0, action.size() - 1), action.back() == '+'};
}

// Key slots count from 1, so index 0 of "Jump" gives "Jump.key1"; a gamepad slot ignores the index
// and gives "Jump.pad".
std::string slotId(std::string_view action, SlotDevice device, int index) {
  return std::string(action) + (device == SlotDevice::Gamepad ? ".pad" : ".key" + std::to_string(index + 1));
}

bool isGamepad(const ButtonControl& control) { return std::holds_alternative<GamepadButton>(control); }

// The axis lines bound to a key pair, in table order.
std::vector<std::size_t> keyPairLines(const BindingTable& table, std::string_view name) {
  // Indexes rather than pointers, so that positions found in the defaults also work on a copy of
  // the table.
  std::vector<std::size_t> lines;
  for (std::size_t i = 0; i < table.axes.size(); ++i)
    if (table.axes[i].name == name && std::holds_alternative<KeyPairControl>(table.axes[i].control)) lines.push_back(i);
  return lines;
}

// Each slot stands for one key pair line and holds the key of the asked direction, so
// "Horizontal+" and "Horizontal-" edit the two halves of the same line. There are no empty slots
// here: an axis with a single pair gets no second slot.
std::vector<BindingSlot> axisKeySlots(const BindingTable& table, std::string_view action, AxisDirection direction) {
  std::vector<BindingSlot> slots;
  const std::vector<std::size_t> lines = keyPairLines(table, direction.name);
  for (int i = 0; i < kKeyboardSlots && i < static_cast<int>(lines.size()); ++i) {
    const AxisBinding& line = table.axes[lines[static_cast<std::size_t>(i)]];
    const auto& keys = std::get<KeyPairControl>(line.control);
    BindingSlot slot{slotId(action, SlotDevice::Keyboard, i), std::string(action), SlotDevice::Keyboard,
                     direction.positive ? keys.positive : keys.negative};
    if (line.whileHeld) slot.modifiers.push_back(*line.whileHeld);
    slot.axisKey = true;
    slots.push_back(std::move(slot));
  }
  return slots;
}

// A button's slot for `control`: every line of the name with it, and what each needs held.
BindingSlot buttonSlot(const BindingTable& table, std::string_view action, SlotDevice device, int index,
                       std::optional<ButtonControl> control) {
  BindingSlot slot{slotId(action, device, index), std::string(action), device, control};
  for (const ButtonBinding& line : table.buttons)
    if (control && line.name == action && line.control == *control && line.whileHeld)
      slot.modifiers.push_back(*line.whileHeld);
  return slot;
}

// Keyboard and mouse controls fill the key slots in table order, each distinct control once, so
// lines with the same key but different modifiers share a slot. Slots with nothing bound are still
// listed, ready to be given a control. Controls beyond the slots, such as a second gamepad button,
// are not listed and keep their default.
std::vector<BindingSlot> buttonSlots(const BindingTable& table, std::string_view action) {
  std::vector<ButtonControl> keyboard;
  std::optional<ButtonControl> pad;
  bool bound = false;
  for (const ButtonBinding& line : table.buttons) {
    if (line.name != action) continue;
    bound = true;
    if (isGamepad(line.control)) {
      if (!pad) pad = line.control;
    } else if (std::find(keyboard.begin(), keyboard.end(), line.control) == keyboard.end()) {
      keyboard.push_back(line.control);
    }
  }
  // A name without any button line gets no slots at all, which is how findSlot comes to reject an
  // unknown action.
  if (!bound) return {};
  std::vector<BindingSlot> slots;
  for (int i = 0; i < kKeyboardSlots; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    slots.push_back(buttonSlot(table, action, SlotDevice::Keyboard, i,
                               at < keyboard.size() ? std::optional(keyboard[at]) : std::nullopt));
  }
  slots.push_back(buttonSlot(table, action, SlotDevice::Gamepad, 0, pad));
  return slots;
}

std::optional<BindingSlot> findSlot(const BindingTable& table, std::string_view id) {
  // Splits at the last dot, so an action name may itself contain dots.
  const std::size_t dot = id.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  for (BindingSlot& slot : bindingSlots(table, id.substr(0, dot)))
    if (slot.id == id) return std::move(slot);
  return std::nullopt;
}

// Call only for a slot with axisKey set. Such slots come from axisKeySlots, so the action has a
// direction and the line exists. The line is looked up in the defaults and changed in out, whose
// axes stand in the same order.
void overrideAxisKey(BindingTable& out, const BindingTable& defaults, const BindingSlot& slot, KeyCode key) {
  const AxisDirection direction = *axisDirection(slot.action);
  const std::vector<std::size_t> lines = keyPairLines(defaults, direction.name);
  const std::size_t index = slot.id.ends_with("key2") ? 1 : 0;
  auto& keys = std::get<KeyPairControl>(out.axes[lines[index]].control);
  (direction.positive ? keys.positive : keys.negative) = key;
}

// The problem with `control` in `slot`, or empty when it fits.
std::string misfit(const BindingSlot& slot, const std::optional<ButtonControl>& control) {
  if (!control) return slot.axisKey ? "a key of a pair cannot be left unbound" : "";
  if (slot.axisKey && !std::holds_alternative<KeyCode>(*control)) return "this slot takes a key";
  if (slot.device == SlotDevice::Gamepad && !isGamepad(*control)) return "this slot takes a controller button";
  if (slot.device == SlotDevice::Keyboard && isGamepad(*control)) return "this slot takes a key or a mouse button";
  return "";
}

}  // namespace

std::vector<BindingSlot> bindingSlots(const BindingTable& defaults, std::string_view action,
                                      const BindingOverrides& overrides) {
  const std::optional<AxisDirection> direction = axisDirection(action);
  std::vector<BindingSlot> slots =
      direction ? axisKeySlots(defaults, action, *direction) : buttonSlots(defaults, action);
  // Only the control is replaced; the modifiers stay those of the defaults, just as withOverrides
  // leaves whileHeld alone on a changed line.
  for (BindingSlot& slot : slots)
    if (const auto found = overrides.find(slot.id); found != overrides.end()) slot.control = found->second;
  return slots;
}

BindingTable withOverrides(const BindingTable& defaults, const BindingOverrides& overrides) {
  BindingTable out = defaults;
  // Unbound lines are marked here and left out at the end, since erasing them at once would shift
  // the indexes shared with defaults.buttons.
  std::vector<bool> dropped(out.buttons.size(), false);
  std::vector<ButtonBinding> added;
  for (const auto& [id, control] : overrides) {
    const std::optional<BindingSlot> slot = findSlot(defaults, id);
    if (!slot || !misfit(*slot, control).empty()) continue;
    if (slot->axisKey) {
      overrideAxisKey(out, defaults, *slot, std::get<KeyCode>(*control));
    } else if (slot->control) {
      for (std::size_t i = 0; i < defaults.buttons.size(); ++i) {
        // Compares with the defaults, not with out, so that two slots can swap. With key1 Space
        // and key2 Enter exchanged, out holds Enter twice after the first override, and matching
        // against it would then turn both into Space.
        if (defaults.buttons[i].name != slot->action || defaults.buttons[i].control != *slot->control) continue;
        if (control)
          out.buttons[i].control = *control;
        else
          dropped[i] = true;
      }
    } else if (control) {
      // The slot was empty by default, so there is no line to change; the new one needs nothing
      // else held.
      added.push_back({slot->action, *control, std::nullopt});
    }
  }
  std::vector<ButtonBinding> kept;
  for (std::size_t i = 0; i < out.buttons.size(); ++i)
    if (!dropped[i]) kept.push_back(std::move(out.buttons[i]));
  kept.insert(kept.end(), added.begin(), added.end());
  out.buttons = std::move(kept);
  return out;
}

// Clearing two slots of "Jump" gives "Jump.key2=none;Jump.pad=none", which parseOverrides reads
// back.
std::string formatOverrides(const BindingOverrides& overrides) {
  std::string text;
  for (const auto& [id, control] : overrides)
    text += (text.empty() ? "" : ";") + id + "=" + (control ? controlText(*control) : "none");
  return text;
}

// Judges each entry on its own: a bad one adds a line to problems and the others still count.
OverridesParse parseOverrides(std::string_view text, const BindingTable& defaults) {
  OverridesParse result;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view entry = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Stray separators, as in a trailing ';', are passed over without a problem.
    if (entry.empty()) continue;
    const std::string quoted = "'" + std::string(entry) + "'";
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos) {
      result.problems.push_back(quoted + " is damaged (no '=' between the control and its binding); skipped");
      continue;
    }
    const std::string_view id = trimmed(entry.substr(0, equals));
    const std::string_view value = trimmed(entry.substr(equals + 1));
    const std::optional<BindingSlot> slot = findSlot(defaults, id);
    if (!slot) {
      result.problems.push_back(quoted + " names no control of this game; skipped");
      continue;
    }
    std::string error;
    std::optional<ButtonControl> control;
    if (value != "none") {
      control = parseButtonControl(value, error);
      if (!control) {
        result.problems.push_back(quoted + " is damaged (" + error + "); " + slot->id + " keeps its default");
        continue;
      }
    }
    error = misfit(*slot, control);
    if (!error.empty()) {
      result.problems.push_back(quoted + " is damaged (" + error + "); " + slot->id + " keeps its default");
      continue;
    }
    // A repeated id replaces the earlier entry. An empty control is stored too, because it unbinds
    // the slot, whereas a missing id would leave the default in place.
    result.overrides[slot->id] = control;
  }
  return result;
}

}  // namespace gw
