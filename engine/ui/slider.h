// Slider: a value between minValue and maxValue (rounded to whole numbers, halves to even, when
// wholeNumbers is on) set by pressing or dragging along it. The fill rectangle stretches from the
// start to the value and the handle sits at the value, both by their anchors inside their parent
// (the slider's track); the pointer maps onto the handle's track, else the fill's, else the
// slider itself. Value-changed listeners hear every change but those made without notify; a
// change of the range that moves the value notifies too.
#pragma once

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace gw {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IDragHandler {
 public:
  float value() const { return value_; }
  void setValue(float value) { set(value, true); }
  void setValueWithoutNotify(float value) { set(value, false); }
  // Where the value lies in the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  UiEvent<float>& onValueChanged() { return onValueChanged_; }

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void setMinValue(float min);
  void setMaxValue(float max);
  void setWholeNumbers(bool whole);
  SliderDirection direction() const { return direction_; }
  void setDirection(SliderDirection direction);

  void setFillRect(RectTransform* fill);
  void setHandleRect(RectTransform* handle);

  void onPointerDown(const PointerEventData& event) override;
  void onDrag(const PointerEventData& event) override;
  bool usesDragThreshold() const override { return false; }

 private:
  float constrained(float value) const;
  void set(float value, bool notify);
  void followPointer(Vec2 screenPoint);
  void placeFillAndHandle();
  bool isVertical() const;
  bool isReversed() const;

  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  UiEvent<float> onValueChanged_;
  Ref<RectTransform> fillRect_, handleRect_;
};

}  // namespace gw
