#pragma once
// The player's own bindings: overrides of the shipped desktop bindings (binding_slots.h) kept in
// the preference "bindings" as text ("Jump.key1=key J;Undo.pad=gamepad Y"). The SettingsSystem
// puts them in use whenever the stored text changes: at the start of a run and at once after
// the Controls page stores new ones. A damaged entry leaves its control at the default and an
// entry naming no control of the game is skipped, each with a log line, once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/binding_slots.h"

namespace ControlBindings {

inline constexpr std::string_view kBindingsKey = "bindings";

// The stored overrides that read, quietly (the SettingsSystem has logged the rest).
gw::BindingOverrides stored();
// Stores `overrides`; none stores nothing, so the shipped bindings stand.
void store(const gw::BindingOverrides& overrides);

// Puts the stored bindings in use when they are not what it put in use last.
class Applier {
 public:
  void update();

 private:
  std::optional<std::string> applied_;
};

}  // namespace ControlBindings

namespace ControlBindings {

// What binding `control` to `slot` does, among the slots of `actions` (the ones the player may
// bind; the controls of every other name are the game's own, as are F11 and F12).
struct Rebinding {
  enum class Outcome {
    Bound,    // the control was free
    Swapped,  // `other` had it and takes the slot's old control
    Kept,     // the game keeps it for itself; nothing changes
    Taken,    // `other` has it and cannot do without it (a key of a pair); nothing changes
  };
  Outcome outcome = Outcome::Bound;
  std::string other;  // the action swapped with or holding it
  gw::BindingOverrides overrides;
};
Rebinding rebind(const gw::BindingOverrides& current, const std::vector<std::string>& actions, const std::string& slot,
                 const gw::ButtonControl& control);

}  // namespace ControlBindings
