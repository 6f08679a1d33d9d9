/*
 * Turns a widget's rectangle into coloured geometry: one quad, or a fan around the centre while a
 * radial fill is partial. populate() chooses the texture first, the sprite's or the shared atlas,
 * and the UVs written afterwards have to match that choice. The fan's outline is built in the unit
 * square and mapped to the rectangle and to UVs only at the end.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh_writer.h"

namespace gw {
namespace {

// The radial sweep runs in the unit square [-1, 1]², then stretches to the rectangle, so a
// quarter of the amount is a quarter of the rectangle whatever its aspect.
Vec2 squareEdgeAt(float degrees) {
  const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  // Dividing by the larger component moves the point from the circle out to the square's edge: 45
  // degrees gives (0.71, 0.71) / 0.71 = (1, 1), a corner.
  const float reach = std::max(std::abs(c), std::abs(s));
  return {c / reach, s / reach};
}

float startAngleOf(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: return 180;
    default: return 270;
  }
}

}  // namespace

void Image::setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

void Image::populate(UiMeshWriter& writer, const RectTransform& rect) {
  const Rect area = rect.rect();
  if (area.width <= 0 || area.height <= 0) return;
  const Color32 color = toColor32(drawColor());
  if (sprite_)
    writer.useTexture(sprite_);
  else
    writer.useAtlas();

  // A full radial fill uses the plain quad below and an amount of 0 draws nothing.
  if (fillMethod_ == FillMethod::Radial360 && fillAmount_ < 1) {
    if (fillAmount_ > 0) addRadialFill(writer, area, color);
    return;
  }
  const std::array<Vec2, 4> corners{area.min(), Vec2{area.xMin(), area.yMax()}, area.max(),
                                    Vec2{area.xMax(), area.yMin()}};
  if (sprite_) {
    writer.addQuad(corners, {Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}}, color);
  } else {
    const Vec2 white = writer.atlas().whiteUv();
    writer.addQuad(corners, {white, white, white, white}, color);
  }
}

void Image::addRadialFill(UiMeshWriter& writer, Rect area, Color32 color) const {
  const float direction = fillClockwise_ ? -1.0f : 1.0f;
  const float start = startAngleOf(fillOrigin_);
  const float sweep = fillAmount_ * 360.0f;

  std::vector<Vec2> square{squareEdgeAt(start)};
  std::vector<float> cornersPassed;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // How far the sweep travels before it meets this corner. From Bottom (270) clockwise, corner
    // 225 lies at 45 and corner 315 at -45, wrapped to 315, so a sweep of 90 passes only the
    // first. A passed corner needs its own ring point, or the straight edge would cut it off.
    const float along = repeat((corner - start) * direction, 360.0f);
    if (along > 0 && along < sweep) cornersPassed.push_back(along);
  }
  std::sort(cornersPassed.begin(), cornersPassed.end());
  for (float along : cornersPassed) square.push_back(squareEdgeAt(start + direction * along));
  square.push_back(squareEdgeAt(start + direction * sweep));

  const Vec2 center = area.center(), half = area.size() * 0.5f;
  auto toLocal = [&](Vec2 q) { return Vec2{center.x + q.x * half.x, center.y + q.y * half.y}; };
  auto uvOf = [&](Vec2 q) { return sprite_ ? Vec2{(q.x + 1) * 0.5f, 1 - (q.y + 1) * 0.5f} : writer.atlas().whiteUv(); };
  std::vector<Vec2> ring, ringUvs;
  for (Vec2 q : square) {
    ring.push_back(toLocal(q));
    ringUvs.push_back(uvOf(q));
  }
  writer.addFan(center, uvOf({0, 0}), ring, ringUvs, color);
}

}  // namespace gw
