// Light: a directional light shining along its object's forward axis. The scene is lit by the
// first enabled light (in enabling order) plus the ambient colour of RenderSettings; further
// lights are ignored.
#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace gw {

class Light final : public Component {
 public:
  ~Light() override;

  // The light that lights the frame, or null.
  static Light* active();

  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  float intensity() const { return intensity_; }
  void setIntensity(float intensity) { intensity_ = intensity < 0 ? 0 : intensity; }

 private:
  void onEnable() override;
  void onDisable() override;

  Color color_ = Color::white();
  float intensity_ = 1;
};

}  // namespace gw
