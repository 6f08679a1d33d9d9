// OnScreenStick: a thumb stick. The first pointer that goes down on it owns it until it lifts;
// the knob follows that pointer's travel from where it went down, up to movementRange (canvas
// units) from its rest position, and the two named axes read the knob's offset over the range,
// -1..1 each, right and up positive. Lifting the pointer or hiding the stick re-centres both.
#pragma once

#include <optional>
#include <string>

#include "engine/math/vec2.h"
#include "engine/scene/object.h"
#include "engine/ui/on_screen_control.h"
#include "engine/ui/pointer_handlers.h"

namespace gw {

class RectTransform;

class OnScreenStick final : public OnScreenControl,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IDragHandler {
 public:
  OnScreenStick(std::string horizontalAxis = "MoveH", std::string verticalAxis = "MoveV")
      : horizontalAxis_(std::move(horizontalAxis)), verticalAxis_(std::move(verticalAxis)) {}

  float movementRange() const { return movementRange_; }
  void setMovementRange(float range);  // positive; others are ignored
  // The knob is a child of the stick; its anchored position when set is its rest position.
  void setKnob(RectTransform* knob);
  Vec2 value() const { return value_; }

  void onPointerDown(const PointerEventData& event) override;
  void onPointerUp(const PointerEventData& event) override;
  void onDrag(const PointerEventData& event) override;
  bool usesDragThreshold() const override { return false; }

 protected:
  void onDisable() override;

 private:
  Vec2 localPoint(Vec2 screenPoint) const;
  void report(Vec2 value);

  std::string horizontalAxis_, verticalAxis_;
  float movementRange_ = 50;
  Ref<RectTransform> knob_;
  Vec2 knobRest_;
  std::optional<int> owner_;
  Vec2 pressLocal_, value_;
};

}  // namespace gw
