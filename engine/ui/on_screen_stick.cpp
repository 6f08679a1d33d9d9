/*
 * Turns one pointer's travel into a knob offset and two axis values. The press stores the owner
 * and starting point, drags report travel from there, and report() keeps value, knob and axes in
 * step.
 */
#include "engine/ui/on_screen_stick.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace gw {

void OnScreenStick::setMovementRange(float range) {
  if (range > 0) movementRange_ = range;
}

void OnScreenStick::setKnob(RectTransform* knob) {
  knob_ = knob;
  if (knob) knobRest_ = knob->anchoredPosition();
}

// Pointer travel is measured where the knob moves, so it is in the knob's canvas units.
Vec2 OnScreenStick::localPoint(Vec2 screenPoint) const {
  // Without a knob, travel is measured in the stick's own rectangle, or in raw screen units if it
  // has none.
  const RectTransform* space = knob_ ? knob_->parentRect() : gameObject().getComponent<RectTransform>();
  return space ? space->screenToLocal(screenPoint) : screenPoint;
}

void OnScreenStick::report(Vec2 value) {
  value_ = value;
  if (RectTransform* knob = knob_.get()) knob->setAnchoredPosition(knobRest_ + value * movementRange_);
  feed().setAxis(horizontalAxis_, value.x);
  feed().setAxis(verticalAxis_, value.y);
}

void OnScreenStick::onPointerDown(const PointerEventData& event) {
  if (owner_) return;
  owner_ = event.pointerId;
  pressLocal_ = localPoint(event.position);
}

void OnScreenStick::onDrag(const PointerEventData& event) {
  if (owner_ != event.pointerId) return;
  const Vec2 travel = localPoint(event.position) - pressLocal_;
  const float length = travel.length();
  // Beyond the range only the direction counts. At range 50, travel (30, 0) reads (0.6, 0) and
  // (60, 80) reads (0.6, 0.8).
  report(length > movementRange_ ? travel / length : travel / movementRange_);
}

void OnScreenStick::onPointerUp(const PointerEventData& event) {
  if (owner_ != event.pointerId) return;
  owner_.reset();
  report(Vec2::zero());
}

void OnScreenStick::onDisable() {
  OnScreenControl::onDisable();
  owner_.reset();
  // The feed is already gone, so this only re-centres the knob and value.
  report(Vec2::zero());
}

}  // namespace gw
