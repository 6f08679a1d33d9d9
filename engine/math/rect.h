// Axis-aligned 2D rectangle in screen or UI space: (x, y) is the bottom-left corner.
// A plain aggregate; a negative width or height makes an empty rectangle.
#pragma once

#include "engine/math/vec2.h"

namespace gw {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static constexpr Rect fromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr float xMin() const { return x; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMin() const { return y; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {xMax(), yMax()}; }

  // Half-open: the min edges belong to the rectangle, the max edges do not, so rectangles
  // that tile the screen never both claim a pointer on their shared edge.
  constexpr bool contains(Vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // True when the interiors intersect; touching edges do not overlap.
  constexpr bool overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace gw
