// Private to the UI module: turns each pointer's down/move/up events into the handler calls of
// pointer_handlers.h. Every pointer (the mouse, each finger) keeps its own state:
//
//   event | state            | calls
//   Down  | up               | pointerDown on the down handler under it; remembers the press target
//         |                  | (that handler, else the click handler), the click and drag targets
//   Down  | down (Up lost)   | the Up first, then as above
//   Move  | down, no drag    | past the threshold (or at once if the drag handler opts out):
//         |                  | beginDrag; a press target other than the drag target gets pointerUp
//         |                  | and loses its click; then drag
//   Move  | dragging         | drag
//   Up    | down             | a move to the release point first; pointerUp on the press target;
//         |                  | pointerClick if the click handler under it is the click target;
//         |                  | endDrag if it was dragging
//   Move, Up | up            | nothing
//
// Targets are held by Ref: one destroyed meanwhile is skipped.
#pragma once

#include <functional>
#include <map>

#include "engine/input/pointer_event.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handlers.h"

namespace gw::detail {

inline constexpr float kDragThresholdPixels = 10;

class PointerRouter {
 public:
  using Raycast = std::function<GameObject*(Vec2, int pointerId)>;
  explicit PointerRouter(Raycast raycast) : raycast_(std::move(raycast)) {}

  void handle(const PointerEvent& event);
  // Every pointer pressed on something outside `root` lets go of it (pointerUp, endDrag, no
  // click), as if lifted; the finger's later moves and its lift then do nothing.
  void cancelOutside(const GameObject& root);

 private:
  struct Pointer {
    bool down = false, dragging = false, usesThreshold = true;
    Vec2 position, pressPosition;
    Ref<GameObject> pressTarget, clickTarget, dragTarget;
  };

  void press(int id, Pointer& p, Vec2 position);
  void move(int id, Pointer& p, Vec2 position, GameObject* hit);
  void release(int id, Pointer& p, Vec2 position);
  PointerEventData dataFor(int id, const Pointer& p, Vec2 position, GameObject* hit) const;

  Raycast raycast_;
  std::map<int, Pointer> pointers_;
};

}  // namespace gw::detail
