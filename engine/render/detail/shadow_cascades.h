// Engine-internal: where the sun's shadow maps lie for one view. The view's depth is cut in
// slices, near to far, each covered by a square orthographic map around the slice's bounding
// sphere: the sphere turns with nothing, so the map keeps its size as the camera looks about, and
// its centre moves in whole texels, so shadow edges stay put while the camera moves.
#pragma once

#include <array>

#include "engine/math/mat4.h"
#include "engine/math/vec3.h"

namespace gw::detail {

inline constexpr int kShadowCascadeCount = 2;
inline constexpr int kShadowMapSize = 2048;  // texels on a side, each cascade
// Slices end at these view depths; no shadow falls beyond the last. The near slice holds what
// the player holds and builds on, the far one the rest of a 100-unit view.
inline constexpr std::array<float, kShadowCascadeCount> kCascadeEnds{12, 64};
// How far towards the sun a caster may stand outside a slice and still shade it.
inline constexpr float kCasterReach = 80;

struct ShadowCascade {
  Mat4 worldToMap;  // world -> the map's [-1, 1] cube
  float endDepth = 0;
  float texelSize = 0;  // world units per texel
};

using ShadowCascades = std::array<ShadowCascade, kShadowCascadeCount>;

// `towardsLight` is unit. The view's far plane cuts the slices short when it is nearer.
ShadowCascades fitShadowCascades(const Mat4& view, const Mat4& projection, Vec3 towardsLight);

}  // namespace gw::detail
