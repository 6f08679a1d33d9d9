#include "engine/input/binding_feed.h"

#include <cmath>

namespace gw {
namespace {

const ButtonTracker& trackerOf(const ButtonControl& control, const RawInputState& raw) {
  struct Visitor {
    const RawInputState& raw;
    const ButtonTracker& operator()(KeyCode key) const { return raw.key(key); }
    const ButtonTracker& operator()(MouseButton button) const { return raw.mouseButton(button); }
    const ButtonTracker& operator()(GamepadButton button) const { return raw.gamepadButton(button); }
  };
  return std::visit(Visitor{raw}, control);
}

bool modifierHeld(const std::optional<ButtonControl>& whileHeld, const RawInputState& raw) {
  return !whileHeld || trackerOf(*whileHeld, raw).held();
}

float withDeadZone(float value) {
  const float magnitude = std::fabs(value);
  if (magnitude <= kStickDeadZone) return 0;
  return std::copysign(std::fmin(1.0f, (magnitude - kStickDeadZone) / (1 - kStickDeadZone)), value);
}

float controlValue(const AxisControl& control, const RawInputState& raw) {
  struct Visitor {
    const RawInputState& raw;
    float operator()(const KeyPairControl& keys) const {
      return static_cast<float>(raw.key(keys.positive).held()) - static_cast<float>(raw.key(keys.negative).held());
    }
    float operator()(MouseMotionAxis axis) const {
      return raw.axis(axis == MouseMotionAxis::X ? "Mouse X" : "Mouse Y");
    }
    float operator()(GamepadAxis axis) const { return withDeadZone(raw.gamepadAxis(axis)); }
  };
  return std::visit(Visitor{raw}, control);
}

// Replays the control's edges of this frame on the feed in the order they happened, so a tap
// between two frames still reaches the virtual button as a press and a release. Edges alternate,
// so whether the feed held the name before says which came first.
void followButton(const ButtonTracker& control, const std::string& name, VirtualInputFeed& feed) {
  if (control.up() && feed.holds(name)) feed.release(name);
  if (control.down()) feed.press(name);
  if (control.held())
    feed.press(name);
  else
    feed.release(name);
}

}  // namespace

BindingFeed::BindingFeed(BindingTable table, VirtualInputState& target) {
  for (ButtonBinding& b : table.buttons)
    buttons_.push_back({std::move(b), std::make_unique<VirtualInputFeed>(&target)});
  for (AxisBinding& a : table.axes) axes_.push_back({std::move(a), std::make_unique<VirtualInputFeed>(&target)});
}

void BindingFeed::update(const RawInputState& raw) {
  // Bindings that end the frame held go first, so a name handed from one control to another
  // between two frames (A pressed, then Space let go) never reads as released.
  for (const bool endsHeld : {true, false}) {
    for (Bound<ButtonBinding>& b : buttons_) {
      const bool active = modifierHeld(b.binding.whileHeld, raw);
      const ButtonTracker& control = trackerOf(b.binding.control, raw);
      if ((active && control.held()) != endsHeld) continue;
      if (active)
        followButton(control, b.binding.name, *b.feed);
      else
        b.feed->release(b.binding.name);
    }
  }
  for (Bound<AxisBinding>& a : axes_) {
    const float value =
        modifierHeld(a.binding.whileHeld, raw) ? controlValue(a.binding.control, raw) * a.binding.scale : 0.0f;
    a.feed->setAxis(a.binding.name, value);
  }
}

}  // namespace gw
