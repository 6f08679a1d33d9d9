// Pointers as the UI sees them: the mouse's left button and every finger, in screen coordinates
// with the origin at the bottom left. The raw input collects these events between frames; each
// frame reads the batch that arrived before it, in arrival order.
#pragma once

#include "engine/math/vec2.h"

namespace gw {

// Fingers are numbered from 0 (the lowest free number when a finger lands); the mouse is -1.
inline constexpr int kMousePointerId = -1;

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;
  PointerEventType type = PointerEventType::Down;
  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

// A finger that began and ended between two frames reads as Ended in that frame; the pointer
// events still show both.
enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
  friend bool operator==(const Touch&, const Touch&) = default;
};

}  // namespace gw
