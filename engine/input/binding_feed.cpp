#include "engine/input/binding_feed.h"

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
      const ButtonTracker& operator()(GamepadButton button) const {
        return in.gate.gamepad ? in.raw.gamepadButton(button) : kLetGo;
      }
    };
    return std::visit(Visitor{*this}, control);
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

// A binding's feed holding its one name, as replayEdges wants it.
struct FeedButton {
  VirtualInputFeed& feed;
  const std::string& name;
  bool pressedNow() const { return feed.holds(name); }
  void press() { feed.press(name); }
  void release() { feed.release(name); }
};

}  // namespace

BindingFeed::BindingFeed(BindingTable table, VirtualInputState& target) : target_(&target) {
  setTable(std::move(table));
}

void BindingFeed::setTable(BindingTable table) {
  // Dropping a binding's feed lets go of what it held.
  buttons_.clear();
  axes_.clear();
  table_ = std::move(table);
  for (const ButtonBinding& b : table_.buttons) buttons_.push_back({b, std::make_unique<VirtualInputFeed>(target_)});
  for (const AxisBinding& a : table_.axes) axes_.push_back({a, std::make_unique<VirtualInputFeed>(target_)});
}

void BindingFeed::update(const RawInputState& raw, BindingGate gate) {
  const GatedInput in{raw, gate};
  // Bindings that end the frame held go first, so a name handed from one control to another
  // between two frames (A pressed, then Space let go) never reads as released.
  for (const bool endsHeld : {true, false}) {
    for (Bound<ButtonBinding>& b : buttons_) {
      const bool active = in.modifierHeld(b.binding.whileHeld);
      const ButtonTracker& control = in.tracker(b.binding.control);
      if ((active && control.held()) != endsHeld) continue;
      if (active) {
        FeedButton button{*b.feed, b.binding.name};
        replayEdges(control, button);
      } else
        b.feed->release(b.binding.name);
    }
  }
  for (Bound<AxisBinding>& a : axes_) {
    const bool active = in.modifierHeld(a.binding.whileHeld);
    const float value = active ? in.value(a.binding.control) * a.binding.scale : 0.0f;
    a.feed->setAxis(a.binding.name, value);
  }
}

}  // namespace gw
