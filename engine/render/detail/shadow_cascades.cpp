/*
 * Fits one orthographic shadow map to each depth slice of the camera's view. The near and far
 * planes are recovered from the projection matrix, each slice's eight corners are put in world
 * space and enclosed in a sphere, and that sphere is moved into the light's view and boxed. Each
 * slice starts where the one before it ended, so the cascades leave no gap in depth.
 */
#include "engine/render/detail/shadow_cascades.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quat.h"

namespace gw::detail {
namespace {

struct Sphere {
  Vec3 center;
  float radius;
};

// The perspective matrix keeps the clip planes in its depth row (see Mat4::perspective).
float nearPlaneOf(const Mat4& projection) { return -projection.at(2, 3) / (projection.at(2, 2) + 1); }
// With near 1 and far 3 the depth row holds 2 and -3, so this gives 3 / (2 - 1) = 3 and
// nearPlaneOf gives 3 / (2 + 1) = 1.
float farPlaneOf(const Mat4& projection) { return -projection.at(2, 3) / (projection.at(2, 2) - 1); }

Sphere sliceSphere(const Mat4& cameraToWorld, const Mat4& projection, float nearDepth, float farDepth) {
  // Half the view's width and height at a depth of one unit; multiplied by a depth they give the
  // corners there.
  const float tanX = 1 / projection.at(0, 0), tanY = 1 / projection.at(1, 1);
  Vec3 corners[8];
  Vec3 center;
  int i = 0;
  for (float depth : {nearDepth, farDepth})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        corners[i] = cameraToWorld.multiplyPoint3x4({sx * tanX * depth, sy * tanY * depth, depth});
        center += corners[i++];
      }
  center = center / 8.0f;
  float radius = 0;
  for (Vec3 corner : corners) radius = std::max(radius, (corner - center).length());
  return {center, radius};
}

Mat4 worldToLight(Vec3 towardsLight) {
  const Vec3 forward = -towardsLight;
  // With the sun within about 8 degrees of vertical, the usual up vector is nearly parallel to the
  // light and fixes no stable rotation.
  const Vec3 up = std::abs(forward.y) > 0.99f ? Vec3::forward() : Vec3::up();
  return Mat4::trs(Vec3::zero(), Quat::lookRotation(forward, up), Vec3::one()).inverseAffine();
}

ShadowCascade fitCascade(const Mat4& lightView, Sphere sphere, float endDepth) {
  // A whole number of units keeps the radius, so the texel size, alike from frame to frame.
  const float radius = std::ceil(sphere.radius);
  const float texel = 2 * radius / static_cast<float>(kShadowMapSize);
  Vec3 c = lightView.multiplyPoint3x4(sphere.center);
  // Snapped in light space, where the map's texel grid lies along x and y. A radius of 20 makes a
  // texel 40 / 2048, about 0.02 units.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Light-space z grows away from the sun, so the reach for casters is taken off the near side
  // only.
  const Mat4 projection = Mat4::orthographic(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                             c.z - radius - kCasterReach, c.z + radius);
  return {projection * lightView, endDepth, texel};
}

}  // namespace

ShadowCascades fitShadowCascades(const Mat4& view, const Mat4& projection, Vec3 towardsLight) {
  const Mat4 cameraToWorld = view.inverseAffine();
  const Mat4 lightView = worldToLight(towardsLight);
  const float farPlane = farPlaneOf(projection);
  ShadowCascades cascades;
  float start = nearPlaneOf(projection);
  for (int i = 0; i < kShadowCascadeCount; ++i) {
    // Never ends before it starts. With a far plane at 10 the first slice ends at 10 and the
    // second runs from 10 to 10, an empty slice instead of a reversed one.
    const float end = std::max(std::min(kCascadeEnds[i], farPlane), start);
    cascades[i] = fitCascade(lightView, sliceSphere(cameraToWorld, projection, start, end), end);
    start = end;
  }
  return cascades;
}

}  // namespace gw::detail
