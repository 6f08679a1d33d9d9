#pragma once
// A small RGBA canvas for drawing catalogue icons: filled convex polygons with coverage
// sampling, so edges come out smooth at icon sizes.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"

class IconCanvas {
 public:
  explicit IconCanvas(int size) : size_(size), rgba_(static_cast<std::size_t>(size * size * 4), 0) {}

  int size() const { return size_; }
  // Points in pixels, origin bottom-left, either winding.
  void fillConvex(const std::vector<gw::Vec2>& points, gw::Color color);
  void fillRect(gw::Vec2 min, gw::Vec2 max, gw::Color color);
  void line(gw::Vec2 from, gw::Vec2 to, float width, gw::Color color);
  std::vector<std::uint8_t> take() && { return std::move(rgba_); }

 private:
  void blend(int x, int y, gw::Color color, float coverage);

  int size_;
  std::vector<std::uint8_t> rgba_;  // bottom row first
};
