/*
 * Sorts a frame's input into touch or desktop, and keeps one carried answer in the run's state
 * until it is taken. The watch asks every frame and holds its last answer through idle ones.
 */
#include "game/content/input_kind.h"

#include <utility>

#include "engine/input/input.h"
#include "game/core/run_state.h"

namespace {

// Outlives the scene load it goes with, as the run's other state does.
struct CarriedInputKind {
  std::optional<bool> touch;
};

}  // namespace

std::optional<bool> input_kind::touchThisFrame() {
  // Returns on the first event, so axes count only in frames without pointer events.
  for (const gw::PointerEvent& event : gw::Input::pointerEvents()) return event.pointerId != gw::kMousePointerId;
  if (gw::Input::axis("Horizontal") != 0 || gw::Input::axis("Vertical") != 0 || gw::Input::axis("Mouse X") != 0 ||
      gw::Input::axis("Mouse Y") != 0)
    return false;
  return std::nullopt;
}

void input_kind::carry(bool touch) { RunState<CarriedInputKind>::current().touch = touch; }

std::optional<bool> input_kind::takeCarried() {
  return std::exchange(RunState<CarriedInputKind>::current().touch, std::nullopt);
}

void InputKindWatch::update() {
  if (const std::optional<bool> touch = input_kind::touchThisFrame()) touch_ = *touch;
}
