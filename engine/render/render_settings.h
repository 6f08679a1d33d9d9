// RenderSettings: the look of a scene that belongs to no object — the ambient light, the sky
// gradient behind everything and the haze towards it. One per scene (a scene service); the active scene's settings are
// the ones drawn. Set them while building the scene.
#pragma once

#include "engine/math/color.h"
#include "engine/scene/scene.h"

namespace gw {

struct SkyGradient {
  Color top{0.33f, 0.52f, 0.80f, 1};  // straight up
  Color horizon{0.72f, 0.82f, 0.92f, 1};
  Color bottom{0.36f, 0.36f, 0.38f, 1};  // straight down
  static constexpr SkyGradient solid(Color c) { return {c, c, c}; }
};

// At High, what lies farther than `start` fades into the sky's horizon colour, gone at `end`.
struct Haze {
  float start = 40;
  float end = 100;
};

class RenderSettings final : public SceneService {
 public:
  explicit RenderSettings(Scene&) {}

  // The active scene's settings of the current World.
  static RenderSettings& current();

  Color ambientLight() const { return ambientLight_; }
  void setAmbientLight(Color color) { ambientLight_ = color; }
  const SkyGradient& sky() const { return sky_; }
  void setSky(const SkyGradient& sky) { sky_ = sky; }
  const Haze& haze() const { return haze_; }
  // A haze that ends no farther than it starts is refused with a warning.
  void setHaze(const Haze& haze);

 private:
  Color ambientLight_{0.35f, 0.37f, 0.42f, 1};
  SkyGradient sky_;
  Haze haze_;
};

}  // namespace gw
