#include "game/content/input_kind.h"

#include "engine/input/input.h"

namespace {

std::optional<bool> carried;

}  // namespace

std::optional<bool> input_kind::touchThisFrame() {
  for (const gw::PointerEvent& event : gw::Input::pointerEvents()) return event.pointerId != gw::kMousePointerId;
  if (gw::Input::axis("Horizontal") != 0 || gw::Input::axis("Vertical") != 0 || gw::Input::axis("Mouse X") != 0 ||
      gw::Input::axis("Mouse Y") != 0)
    return false;
  return std::nullopt;
}

void input_kind::carry(bool touch) { carried = touch; }

std::optional<bool> input_kind::takeCarried() {
  const std::optional<bool> was = carried;
  carried.reset();
  return was;
}

void InputKindWatch::update() {
  if (const std::optional<bool> touch = input_kind::touchThisFrame()) touch_ = *touch;
}
