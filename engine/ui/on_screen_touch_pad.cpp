/*
 * Sums the owning pointer's drag steps into travel_, feeds that to the axes, and zeroes both in
 * lateUpdate().
 */
#include "engine/ui/on_screen_touch_pad.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace gw {

void OnScreenTouchPad::report(Vec2 travel) {
  travel_ = travel;
  feed().setAxis(horizontalAxis_, travel.x * sensitivity_);
  feed().setAxis(verticalAxis_, travel.y * sensitivity_);
}

void OnScreenTouchPad::onPointerDown(const PointerEventData& event) {
  if (!owner_) owner_ = event.pointerId;
}

void OnScreenTouchPad::onDrag(const PointerEventData& event) {
  if (owner_ != event.pointerId) return;
  const RectTransform* area = gameObject().getComponent<RectTransform>();
  // Subtracting two mapped points cancels the pad's position and keeps its scale: at 2 pixels per
  // unit, a 10 pixel move counts 5.
  const Vec2 step =
      area ? area->screenToLocal(event.position) - area->screenToLocal(event.position - event.delta) : event.delta;
  // Added to the total, so several moves in one frame all count.
  report(travel_ + step);
}

void OnScreenTouchPad::onPointerUp(const PointerEventData& event) {
  if (owner_ == event.pointerId) owner_.reset();
}

void OnScreenTouchPad::lateUpdate() {
  if (travel_ != Vec2::zero()) report(Vec2::zero());
}

void OnScreenTouchPad::onDisable() {
  OnScreenControl::onDisable();
  owner_.reset();
  travel_ = Vec2::zero();
}

}  // namespace gw
