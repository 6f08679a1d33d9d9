// Graphic: a widget component that draws into its object's RectTransform rectangle (Image,
// Text). While raycastTarget is on it takes pointer hits, whatever its alpha. What it draws is
// color() times a tint that the selectable using it sets (pressed, disabled, a toggle's mark).
// Drawn each frame in hierarchy order while enabled on an active object under a canvas.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace gw {

class RectTransform;
class UiMeshWriter;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  // A touch-only target takes fingers and lets the mouse through to what lies below: a look pad
  // over the view must not swallow a desktop player's clicks.
  bool touchOnly() const { return touchOnly_; }
  void setTouchOnly(bool on) { touchOnly_ = on; }
  bool takesPointer(int pointerId) const { return raycastTarget_ && !(touchOnly_ && pointerId == kMousePointerId); }
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  Color drawColor() const { return color_ * tint_; }

  // Adds this graphic's geometry in `rect`'s local space; the writer already maps it to the screen.
  virtual void populate(UiMeshWriter& writer, const RectTransform& rect) = 0;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
  bool touchOnly_ = false;
};

}  // namespace gw
