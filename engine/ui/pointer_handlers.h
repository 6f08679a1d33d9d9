// The pointer events a component can receive, one interface each, found on the widget under the
// pointer or on the nearest parent that implements it. A pointer is the mouse or one finger;
// screen coordinates are pixels with the origin at the bottom left.
//
//   pointerDown   a pointer went down on the widget
//   pointerUp     that pointer went up (anywhere), unless a drag of another object took it over
//   pointerClick  it went up over the same click target it went down on
//   beginDrag     it moved past the drag threshold (at once when the handler opts out of it)
//   drag          every later move while it stays down
//   endDrag       it went up after a drag
//
// Only components that are enabled on active objects receive events.
#pragma once

#include "engine/math/vec2.h"

namespace gw {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;              // now
  Vec2 delta;                 // since this pointer's previous event
  Vec2 pressPosition;         // where it went down
  GameObject* hit = nullptr;  // topmost raycast target under the pointer now; valid during the call
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void onPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void onPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void onPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void onBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void onDrag(const PointerEventData& event) = 0;
  // Sliders and sticks follow the pointer from the first pixel; others wait for a real drag so a
  // shaky tap still clicks.
  virtual bool usesDragThreshold() const { return true; }
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void onEndDrag(const PointerEventData& event) = 0;
};

}  // namespace gw
