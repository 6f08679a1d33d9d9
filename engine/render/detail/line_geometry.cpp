/*
 * Builds the ribbon in two passes: the first measures the length travelled up to each point, the
 * second places a left and a right vertex there. Width, colour and u follow the share of that
 * length, not the point's index, so unevenly spaced points still blend evenly. Neighbouring
 * segments share their edge vertices' positions, which leaves no gap at a bend.
 */
#include "engine/render/detail/line_geometry.h"

#include <algorithm>

namespace gw::detail {
namespace {

// The ribbon's direction at point i: along the line, averaged over the two segments that meet
// there; zero-length segments are skipped.
Vec3 tangentAt(const std::vector<Vec3>& points, std::size_t i) {
  // An end point has only one segment, so the other term is zero. Where the line doubles straight
  // back the two cancel, and sideAt() gets a zero tangent and falls back.
  const Vec3 in = i > 0 ? (points[i] - points[i - 1]).normalized() : Vec3::zero();
  const Vec3 out = i + 1 < points.size() ? (points[i + 1] - points[i]).normalized() : Vec3::zero();
  return (in + out).normalized();
}

// The side is perpendicular to both the line and the line of sight. The previous side is tried
// first as a fallback, so the ribbon does not twist where the cross product vanishes.
Vec3 sideAt(Vec3 point, Vec3 tangent, Vec3 cameraPosition, Vec3 previousSide) {
  Vec3 side = cross(tangent, point - cameraPosition).normalized();
  if (side == Vec3::zero()) side = previousSide;  // looking straight along the line
  if (side == Vec3::zero()) side = cross(tangent, Vec3::up()).normalized();
  if (side == Vec3::zero()) side = Vec3::right();
  return side;
}

float worldWidthAt(const LineShape& line, float width, Vec3 point, const LineView& view) {
  if (!line.widthInPixels) return width;
  // A point beside or behind the camera would otherwise get a zero or negative width. For example,
  // 4 pixels at 10 units ahead with 0.001 units per pixel give a width of 0.04.
  const float ahead = std::max(dot(point - view.position, view.forward), view.nearPlane);
  return width * ahead * view.worldPerPixel;
}

}  // namespace

void appendLineRibbon(const LineShape& line, const LineView& view, std::vector<LineVertex>& out) {
  const std::vector<Vec3>& points = line.points;
  if (points.size() < 2) return;
  std::vector<float> travelled(points.size(), 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) travelled[i] = travelled[i - 1] + distance(points[i - 1], points[i]);
  const float total = travelled.back();

  struct Edge {
    LineVertex left, right;
  };
  std::vector<Edge> edges;
  edges.reserve(points.size());
  Vec3 side;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // When all points coincide the total is zero, and the start values are used instead of
    // dividing by it.
    const float along = total > 0 ? travelled[i] / total : 0.0f;
    side = sideAt(points[i], tangentAt(points, i), view.position, side);
    const float width = worldWidthAt(line, lerp(line.startWidth, line.endWidth, along), points[i], view);
    const Vec3 halfWidth = side * (width * 0.5f);
    const Color color = lerp(line.startColor, line.endColor, along);
    edges.push_back({{points[i] - halfWidth, {along, 0}, color}, {points[i] + halfWidth, {along, 1}, color}});
  }
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const Edge& a = edges[i];
    const Edge& b = edges[i + 1];
    // Both triangles share the diagonal from a.left to b.right; three points give two segments and
    // so 12 vertices.
    out.insert(out.end(), {a.left, a.right, b.right, a.left, b.right, b.left});
  }
}

}  // namespace gw::detail
