/*
 * Draws smooth-edged convex shapes into a buffer of RGBA bytes. Rectangles and lines become
 * four-point polygons for fillConvex, which finds how much of each pixel the shape covers and
 * hands that share to blend. Blending goes over what is already there, so the order of calls
 * decides which shape ends up on top.
 */
#include "game/content/icon_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamples = 4;  // per axis: 16 coverage samples a pixel

// Positive when p lies left of the line from a to b, negative on its right, 0 on it: a (0, 0), b
// (2, 0), p (1, 1) gives 2.
float cross(gw::Vec2 a, gw::Vec2 b, gw::Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool inside(const std::vector<gw::Vec2>& polygon, gw::Vec2 p) {
  bool anyPositive = false, anyNegative = false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const float c = cross(polygon[i], polygon[(i + 1) % polygon.size()], p);
    anyPositive |= c > 0;
    anyNegative |= c < 0;
  }
  // Inside means that no two edges have p on opposite sides, which holds for either winding but
  // only for convex shapes. Points on an edge count as inside.
  return !(anyPositive && anyNegative);
}

}  // namespace

void IconCanvas::fillConvex(const std::vector<gw::Vec2>& points, gw::Color color) {
  if (points.size() < 3) return;
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (gw::Vec2 p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Clipping keeps blend's index within the buffer: on a canvas of 32, x from -3.5 to 40 becomes
  // columns 0 to 31.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(size_ - 1, static_cast<int>(maxX));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(size_ - 1, static_cast<int>(maxY));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += inside(points, {static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                  static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples});
      if (hits > 0) blend(x, y, color, static_cast<float>(hits) / (kSamples * kSamples));
    }
  }
}

void IconCanvas::fillRect(gw::Vec2 min, gw::Vec2 max, gw::Color color) {
  fillConvex({min, {max.x, min.y}, max, {min.x, max.y}}, color);
}

void IconCanvas::line(gw::Vec2 from, gw::Vec2 to, float width, gw::Color color) {
  const gw::Vec2 along = (to - from).normalized();
  // The direction turned a quarter and cut to half the width, so the line reaches equally far to
  // both sides.
  const gw::Vec2 side = gw::Vec2{-along.y, along.x} * (width * 0.5f);
  fillConvex({from + side, to + side, to - side, from - side}, color);
}

void IconCanvas::blend(int x, int y, gw::Color color, float coverage) {
  std::uint8_t* px = &rgba_[static_cast<std::size_t>((y * size_ + x) * 4)];
  const float a = color.a * coverage;
  const float dstA = static_cast<float>(px[3]) / 255.0f;
  const float outA = a + dstA * (1 - a);
  const float src[3] = {color.r, color.g, color.b};
  for (int c = 0; c < 3; ++c) {
    const float dst = static_cast<float>(px[c]) / 255.0f;
    // Stored colors are not multiplied by alpha, hence the division: opaque red at half coverage
    // on a clear pixel stays full red with alpha 128. The test avoids dividing by zero when both
    // are clear.
    const float out = outA > 0 ? (src[c] * a + dst * dstA * (1 - a)) / outA : 0;
    px[c] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
  }
  px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255));
}
