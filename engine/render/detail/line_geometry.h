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
};

struct LineVertex {
  Vec3 position;
  Vec2 uv;  // u: the share of the length travelled; v: 0 on the left edge, 1 on the right
  Color color;
};

// Appends two triangles per segment (six vertices each, not indexed). The ribbon lies across the
// view direction at each point, so it shows its full width from wherever the camera looks.
void appendLineRibbon(const LineShape& line, Vec3 cameraPosition, std::vector<LineVertex>& out);

}  // namespace gw::detail
