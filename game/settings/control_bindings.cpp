/*
 * Keeps the player's bindings as differences from the shipped table, in one preference string.
 * rebind works out a new set of overrides without storing or applying it; store writes a set as
 * text; Applier::update compares that text with what it applied last and, on a change, hands the
 * merged table to gw::Input. The preference is the one link between storing and applying, so a
 * rebinding that is not stored has no effect.
 */
#include "game/settings/control_bindings.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"

namespace ControlBindings {
namespace {

// A preference holding a number reads as the default string; this tells it from none.
constexpr std::string_view kNotText = "\x01";

std::string storedText() { return gw::Preferences::getString(kBindingsKey, kNotText); }

// Controls of names the player may not bind, and the window's own keys.
bool keptByTheGame(const gw::BindingTable& defaults, const std::vector<std::string>& actions,
                   const gw::ButtonControl& control) {
  if (control == gw::ButtonControl(gw::KeyCode::F11) || control == gw::ButtonControl(gw::KeyCode::F12)) return true;
  // Looking at the shipped table is enough: rebind changes slots of `actions` only, so the other
  // names keep their shipped controls.
  for (const gw::ButtonBinding& line : defaults.buttons)
    if (line.control == control && std::find(actions.begin(), actions.end(), line.name) == actions.end()) return true;
  return false;
}

std::optional<gw::BindingSlot> findSlot(const gw::BindingTable& defaults, const std::vector<std::string>& actions,
                                        const gw::BindingOverrides& current, const std::string& id) {
  for (const std::string& action : actions)
    for (gw::BindingSlot& slot : gw::bindingSlots(defaults, action, current))
      if (slot.id == id) return std::move(slot);
  return std::nullopt;
}

// Searches the slots as they stand with `current` applied, so a control the player has moved is
// found at its new slot. The first match in the order of `actions` wins.
std::optional<gw::BindingSlot> holderOf(const gw::BindingTable& defaults, const std::vector<std::string>& actions,
                                        const gw::BindingOverrides& current, const gw::ButtonControl& control) {
  for (const std::string& action : actions)
    for (gw::BindingSlot& slot : gw::bindingSlots(defaults, action, current))
      if (slot.control == control) return std::move(slot);
  return std::nullopt;
}

// Stores the slot's control as an override, or drops the override where it is the default.
void put(gw::BindingOverrides& overrides, const gw::BindingTable& defaults, const gw::BindingSlot& slot,
         const std::optional<gw::ButtonControl>& control) {
  // Empty overrides make findSlot give the shipped control. Putting a slot back to it erases the
  // entry, so the overrides hold real differences only; an empty `control` is stored as well and
  // leaves the slot unbound.
  const std::optional<gw::BindingSlot> shipped = findSlot(defaults, {slot.action}, {}, slot.id);
  if (shipped && shipped->control == control)
    overrides.erase(slot.id);
  else
    overrides[slot.id] = control;
}

}  // namespace

Rebinding rebind(const gw::BindingOverrides& current, const std::vector<std::string>& actions,
                 const std::string& slotId, const gw::ButtonControl& control) {
  const gw::BindingTable& defaults = gw::Input::defaultBindings();
  // Starts as a copy of `current`, so the early returns below hand back unchanged overrides. An
  // unknown slot, or a control the slot already has, reports Bound.
  Rebinding result{Rebinding::Outcome::Bound, "", current};
  const std::optional<gw::BindingSlot> slot = findSlot(defaults, actions, current, slotId);
  if (!slot || slot->control == control) return result;
  if (keptByTheGame(defaults, actions, control)) {
    result.outcome = Rebinding::Outcome::Kept;
    return result;
  }
  if (const std::optional<gw::BindingSlot> other = holderOf(defaults, actions, current, control)) {
    result.other = other->action;
    // One key of a pair can only be swapped for another keyboard key. If the slot's old control is
    // a gamepad button, or it had none, the outcome is Taken. A holder that is no such key accepts
    // anything, even nothing, and is then left unbound.
    const bool fits = slot->control && (!other->axisKey || std::holds_alternative<gw::KeyCode>(*slot->control));
    if (other->axisKey && !fits) {
      result.outcome = Rebinding::Outcome::Taken;
      return result;
    }
    result.outcome = Rebinding::Outcome::Swapped;
    // `slot` and `other` are copies read before any change, so the old control is still at hand
    // here and the two puts cannot disturb each other.
    put(result.overrides, defaults, *other, slot->control);
  }
  put(result.overrides, defaults, *slot, control);
  return result;
}

gw::BindingOverrides stored() {
  const std::string text = storedText();
  if (text == kNotText) return {};
  return gw::parseOverrides(text, gw::Input::defaultBindings()).overrides;
}

void store(const gw::BindingOverrides& overrides) {
  // Deleting the key makes storedText return kNotText again, which the Applier takes as a change
  // and answers with the shipped table.
  if (overrides.empty())
    gw::Preferences::deleteKey(kBindingsKey);
  else
    gw::Preferences::setString(kBindingsKey, gw::formatOverrides(overrides));
}

void Applier::update() {
  const std::string text = storedText();
  // applied_ is empty at first, so the first update applies something even when nothing is stored.
  // Later this saves parsing each time, and as the text is noted before it is parsed, its problems
  // are logged once.
  if (applied_ == text) return;
  applied_ = text;
  const gw::BindingTable& defaults = gw::Input::defaultBindings();
  if (text == kNotText) {
    // The marker text stands both for no preference and for one that is not text; only the second
    // deserves a warning.
    if (gw::Preferences::hasKey(kBindingsKey))
      gw::logWarning("the preference '" + std::string(kBindingsKey) +
                     "' is not text; the shipped bindings stand for every control");
    gw::Input::setBindings(defaults);
    return;
  }
  const gw::OverridesParse parsed = gw::parseOverrides(text, defaults);
  for (const std::string& problem : parsed.problems) gw::logWarning("bindings in the preferences: " + problem);
  // Overrides are laid over the shipped table, not over the bindings in use, so one that was
  // removed falls back to its default.
  gw::Input::setBindings(gw::withOverrides(defaults, parsed.overrides));
}

}  // namespace ControlBindings
