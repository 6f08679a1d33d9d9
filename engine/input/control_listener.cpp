/*
 * Scans the raw input once a frame for a fresh press the filter accepts, keeps it until it is
 * taken, and holds the bindings off until the controls are up.
 */
#include "engine/input/control_listener.h"

#include <type_traits>
#include <utility>

namespace gw {
namespace {

bool anyHeld(const RawInputState& raw) {
  for (std::size_t i = 0; i < kKeyCount; ++i)
    if (raw.key(static_cast<KeyCode>(i)).held()) return true;
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i)
    if (raw.gamepadButton(static_cast<GamepadButton>(i)).held()) return true;
  return false;
}

template <class Control, std::size_t N>
std::optional<ButtonControl> firstPressed(const RawInputState& raw, const ControlFilter& accepts) {
  for (std::size_t i = 0; i < N; ++i) {
    const Control control = static_cast<Control>(i);
    const ButtonTracker* tracker = nullptr;
    if constexpr (std::is_same_v<Control, KeyCode>)
      tracker = &raw.key(control);
    else
      tracker = &raw.gamepadButton(control);
    // Only a press edge counts, so a key already held when the wait began is not caught.
    if (tracker->down() && accepts(control)) return control;
  }
  return std::nullopt;
}

}  // namespace

void ControlListener::listen(ControlFilter accepts) {
  accepts_ = std::move(accepts);
  caught_.reset();
}

void ControlListener::cancel() { accepts_ = nullptr; }

std::optional<ButtonControl> ControlListener::takeCaught() { return std::exchange(caught_, std::nullopt); }

void ControlListener::watch(const RawInputState& raw) {
  // Checked before the catch below, so the catching frame stays quiet even for a tap that is
  // already released; the earliest end is the next call.
  if (quieting_ && !listening()) quieting_ = anyHeld(raw);
  if (!listening()) return;
  std::optional<ButtonControl> pressed = firstPressed<KeyCode, kKeyCount>(raw, accepts_);
  if (!pressed) pressed = firstPressed<GamepadButton, kGamepadButtonCount>(raw, accepts_);
  if (!pressed) return;
  caught_ = pressed;
  accepts_ = nullptr;
  quieting_ = true;
}

}  // namespace gw
