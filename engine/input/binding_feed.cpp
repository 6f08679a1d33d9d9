#include "engine/input/binding_feed.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

float withDeadZone(float value) {
  const float magnitude = std::fabs(value);
  if (magnitude <= kStickDeadZone) return 0;
  return std::copysign(std::fmin(1.0f, (magnitude - kStickDeadZone) / (1 - kStickDeadZone)), value);
}

// What one frame of input may drive, as the bindings read it.
struct GatedInput {
  const RawInputState& raw;
  BindingGate gate;

  const ButtonTracker& tracker(const ButtonControl& control) const {
    static const ButtonTracker kLetGo;
    struct Visitor {
      const GatedInput& in;
      const ButtonTracker& operator()(KeyCode key) const { return in.gate.keys ? in.raw.key(key) : kLetGo; }
      const ButtonTracker& operator()(MouseButton button) const {
        return in.raw.mouseButtonClaimed(button) ? kLetGo : in.raw.mouseButton(button);
      }
      const ButtonTracker& operator()(GamepadButton button) const { return in.raw.gamepadButton(button); }
    };
    return std::visit(Visitor{*this}, control);
  }

  bool passes(const std::string& name) const {
    return !gate.only || std::find(gate.only->begin(), gate.only->end(), name) != gate.only->end();
  }

  bool modifierHeld(const std::optional<ButtonControl>& whileHeld) const {
    return !whileHeld || tracker(*whileHeld).held();
  }

  float value(const AxisControl& control) const {
    struct Visitor {
      const GatedInput& in;
      float operator()(const KeyPairControl& keys) const {
        return static_cast<float>(in.tracker(keys.positive).held()) -
               static_cast<float>(in.tracker(keys.negative).held());
      }
      float operator()(MouseMotionAxis axis) const {
        if (!in.gate.mouseMotion) return 0;
        return in.raw.axis(axis == MouseMotionAxis::X ? "Mouse X" : "Mouse Y");
      }
      float operator()(GamepadAxis axis) const { return withDeadZone(in.raw.gamepadAxis(axis)); }
    };
    return std::visit(Visitor{*this}, control);
  }
};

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

void BindingFeed::update(const RawInputState& raw, BindingGate gate) {
  const GatedInput in{raw, gate};
  // Bindings that end the frame held go first, so a name handed from one control to another
  // between two frames (A pressed, then Space let go) never reads as released.
  for (const bool endsHeld : {true, false}) {
    for (Bound<ButtonBinding>& b : buttons_) {
      const bool active = in.passes(b.binding.name) && in.modifierHeld(b.binding.whileHeld);
      const ButtonTracker& control = in.tracker(b.binding.control);
      if ((active && control.held()) != endsHeld) continue;
      if (active)
        followButton(control, b.binding.name, *b.feed);
      else
        b.feed->release(b.binding.name);
    }
  }
  for (Bound<AxisBinding>& a : axes_) {
    const bool active = in.passes(a.binding.name) && in.modifierHeld(a.binding.whileHeld);
    const float value = active ? in.value(a.binding.control) * a.binding.scale : 0.0f;
    a.feed->setAxis(a.binding.name, value);
  }
}

}  // namespace gw
