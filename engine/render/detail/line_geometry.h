// Engine-internal: a polyline turned into a camera-facing ribbon of triangles.
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace gw::detail {

struct LineShape {
  std::vector<Vec3> points;  // world space
  float startWidth = 1, endWidth = 1;
  Color startColor = Color::white(), endColor = Color::white();
  bool widthInPixels = false;  // the widths are screen pixels, not world units
};

// What the ribbon is turned toward, and how large a pixel is.
struct LineView {
  Vec3 position;
  Vec3 forward = Vec3::forward();
  float worldPerPixel = 0;  // the world size of one pixel at a distance of one unit ahead
  float nearPlane = 0.3f;
};

struct LineVertex {
  Vec3 position;
  Vec2 uv;  // u: the share of the length travelled; v: 0 on the left edge, 1 on the right
  Color color;
};

// Appends two triangles per segment (six vertices each, not indexed). The ribbon lies across the
// view direction at each point, so it shows its full width from wherever the camera looks. A
// width in pixels is scaled by each point's distance ahead of the camera (at least the near
// plane's), so the line keeps that width on the screen near and far.
void appendLineRibbon(const LineShape& line, const LineView& view, std::vector<LineVertex>& out);

}  // namespace gw::detail
