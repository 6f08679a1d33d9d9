/*
 * A new value passes through set(), which constrains and stores it, moves the anchors of the fill
 * and handle, then tells the listeners. Presses and drags bring a screen point, which
 * followPointer turns into a share of the track for setNormalizedValue. Changes of range or
 * rounding send the current value down the same path, while a new direction or rectangle only
 * places the parts again.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace gw {

// Ordering the two bounds lets a range run backwards: minValue 10 with maxValue 0 still clamps to
// 0..10.
float Slider::constrained(float v) const {
  v = clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? roundHalfEven(v) : v;
}

void Slider::set(float v, bool notify) {
  const float next = constrained(v);
  if (next == value_) {
    // An unchanged value may still need a new place: 5 lies at 0.5 of 0..10 but at 0.25 once
    // maxValue is 20.
    placeFillAndHandle();
    return;
  }
  value_ = next;
  placeFillAndHandle();
  // Comes last so that listeners read the new value; one that sets the same value again stops at
  // the equality check.
  if (notify) onValueChanged_.invoke(value_);
}

float Slider::normalizedValue() const { return inverseLerp(minValue_, maxValue_, value_); }
void Slider::setNormalizedValue(float t) { setValue(lerpUnclamped(minValue_, maxValue_, clamp01(t))); }

void Slider::setMinValue(float min) {
  minValue_ = min;
  setValue(value_);
}

void Slider::setMaxValue(float max) {
  maxValue_ = max;
  setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  setValue(value_);
}

void Slider::setDirection(SliderDirection direction) {
  direction_ = direction;
  placeFillAndHandle();
}

void Slider::setFillRect(RectTransform* fill) {
  fillRect_ = fill;
  placeFillAndHandle();
}

void Slider::setHandleRect(RectTransform* handle) {
  handleRect_ = handle;
  placeFillAndHandle();
}

bool Slider::isVertical() const {
  return direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
}

bool Slider::isReversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::placeFillAndHandle() {
  const int axis = isVertical() ? 1 : 0;
  const float t = normalizedValue();
  auto along = [axis](Vec2 v, float a) {
    (axis == 0 ? v.x : v.y) = a;
    return v;
  };
  if (RectTransform* fill = fillRect_.get()) {
    RectLayout l = fill->layout();
    // With t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    l.anchorMin = along(l.anchorMin, isReversed() ? 1 - t : 0);
    l.anchorMax = along(l.anchorMax, isReversed() ? 1 : t);
    // setLayout lays out everything below the widget again, so an unchanged layout is not set.
    if (l != fill->layout()) fill->setLayout(l);
  }
  if (RectTransform* handle = handleRect_.get()) {
    RectLayout l = handle->layout();
    const float at = isReversed() ? 1 - t : t;
    l.anchorMin = along(l.anchorMin, at);
    l.anchorMax = along(l.anchorMax, at);
    if (l != handle->layout()) handle->setLayout(l);
  }
}

void Slider::followPointer(Vec2 screenPoint) {
  const RectTransform* handle = handleRect_.get();
  const RectTransform* fill = fillRect_.get();
  const RectTransform* track = handle ? handle->parentRect()
                               : fill ? fill->parentRect()
                                      : gameObject().getComponent<RectTransform>();
  if (!track) return;
  const Rect r = track->rect();
  const Vec2 local = track->screenToLocal(screenPoint);
  const float t = isVertical() ? inverseLerp(r.yMin(), r.yMax(), local.y) : inverseLerp(r.xMin(), r.xMax(), local.x);
  // A pointer past either end of the track is clamped to that end by setNormalizedValue.
  setNormalizedValue(isReversed() ? 1 - t : t);
}

void Slider::onPointerDown(const PointerEventData& event) {
  Selectable::onPointerDown(event);
  if (isInteractable()) followPointer(event.position);
}

void Slider::onDrag(const PointerEventData& event) {
  if (isInteractable()) followPointer(event.position);
}

}  // namespace gw
