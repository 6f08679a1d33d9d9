// LineRenderer: a polyline through points, drawn as a flat ribbon that always faces the camera.
// Its width runs from startWidth at the first point to endWidth at the last, in proportion to
// the length travelled, in world units (or screen pixels, see widthInPixels); its colour from
// startColor to endColor, times the material's colour and texture (u along the line, v across
// it). Lines are not lit.
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/render/renderer.h"

namespace gw {

class LineRenderer final : public Renderer {
 public:
  const std::vector<Vec3>& positions() const { return positions_; }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void setPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  // New points start at the origin.
  void setPositionCount(int count);
  // An index out of range is ignored.
  void setPosition(int index, Vec3 position);

  // World space by default; otherwise the points are in the object's local space.
  bool useWorldSpace() const { return useWorldSpace_; }
  void setUseWorldSpace(bool worldSpace) { useWorldSpace_ = worldSpace; }

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setStartWidth(float width) { startWidth_ = width; }
  void setEndWidth(float width) { endWidth_ = width; }
  // Pixels keep a line as thin on the screen a hand's breadth from the eye as across the scene.
  bool widthInPixels() const { return widthInPixels_; }
  void setWidthInPixels(bool pixels) { widthInPixels_ = pixels; }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void setStartColor(Color color) { startColor_ = color; }
  void setEndColor(Color color) { endColor_ = color; }

  // The points in world space.
  std::vector<Vec3> worldPositions() const;

 private:
  void addToFrame(detail::FrameBuilder& frame) const override;

  std::vector<Vec3> positions_;
  bool useWorldSpace_ = true;
  float startWidth_ = 1;
  float endWidth_ = 1;
  bool widthInPixels_ = false;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
};

}  // namespace gw
