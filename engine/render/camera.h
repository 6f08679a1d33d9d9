// Camera: a perspective view from its object's transform (scale ignored), looking along the
// object's forward axis. The main camera is the first enabled camera whose object carries the tag
// "MainCamera". Conversions between world, viewport ([0, 1] from the bottom left) and screen
// (pixels from the bottom left) points; the z of a screen or viewport point is the distance in
// front of the camera, in world units.
#pragma once

#include "engine/math/mat4.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/render/ray.h"
#include "engine/scene/component.h"

namespace gw {

class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // Null when no enabled camera carries the tag.
  static Camera* main();
  ~Camera() override;

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void setFieldOfView(float degrees);                 // kept within [1, 179]
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  // Keeps 0 < near < far; a pair that breaks it is refused with a warning.
  void setClipPlanes(float nearPlane, float farPlane);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  // From the near plane through the point, away from the camera.
  Ray viewportPointToRay(Vec2 viewport) const;
  Ray screenPointToRay(Vec2 screen) const;

 private:
  void onEnable() override;
  void onDisable() override;

  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
};

}  // namespace gw
