// Canvas: the root of a tree of widgets drawn as a screen-space overlay. It scales its tree to a
// reference resolution (a widget's units are reference pixels; matchWidthOrHeight picks how
// width and height changes of the screen weigh in, or the Expand match keeps the whole reference
// on every screen) and sets its own RectTransform to the whole
// screen, with the Transform at the screen's centre, so widget world positions are screen pixels.
// A canvas should be a scene root. Canvases draw in sortingOrder, later above earlier; a canvas
// below another canvas is an ordinary part of that canvas's tree.
#pragma once

#include "engine/math/vec2.h"
#include "engine/scene/component.h"

namespace gw {

class RectTransform;

enum class ScreenMatch {
  WidthOrHeight,  // matchWidthOrHeight weighs the width's and the height's change
  // The reference rectangle fits the screen whole: the canvas follows the side the screen is
  // shorter in for the reference's shape, and has more units than the reference along the other.
  Expand,
};

class Canvas final : public Component {
 public:
  static constexpr Vec2 kDefaultReferenceResolution{1920, 1080};

  Vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vec2 resolution);  // both sides positive, else refused with a log line
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float match);  // 0 follows the width, 1 the height; clamped
  ScreenMatch screenMatch() const { return screenMatch_; }
  void setScreenMatch(ScreenMatch match);
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit.
  float scaleFactor() const { return scaleFactor_; }
  // The screen the canvas was last laid out for.
  Vec2 screenSize() const { return screenSize_; }
  // Lays the canvas out for a screen of `size` pixels; the UiSystem calls it on every change.
  void fitScreen(Vec2 size);
  bool isRootCanvas() const;
  RectTransform& rectTransform();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Vec2 referenceResolution_ = kDefaultReferenceResolution;
  float match_ = 0;
  ScreenMatch screenMatch_ = ScreenMatch::WidthOrHeight;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  Vec2 screenSize_ = kDefaultReferenceResolution;
};

}  // namespace gw
