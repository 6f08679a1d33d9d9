/*
 * Turns the camera's transform, field of view and clip planes into matrices, and converts points
 * between world, viewport and screen space. The point conversions work from the transform and the
 * tangent of half the vertical angle rather than from the matrices, and the screen forms go
 * through the viewport forms. Enabling and disabling keep the camera in the shared registry that
 * main() searches.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <string>

#include "engine/platform/log.h"
#include "engine/render/detail/registry.h"
#include "engine/render/detail/scene_registries.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"

namespace gw {

Camera* Camera::main() {
  // Slots can be null, and with several tagged cameras the first in slot order wins.
  for (Camera* camera : detail::cameras().slots())
    if (camera && camera->gameObject().compareTag(kMainCameraTag)) return camera;
  return nullptr;
}

// The limits keep the tangent of the half angle above zero and finite, since worldToViewportPoint
// divides by it.
void Camera::setFieldOfView(float degrees) { fieldOfView_ = clamp(degrees, 1.0f, 179.0f); }

void Camera::setClipPlanes(float nearPlane, float farPlane) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(nearPlane > 0 && farPlane > nearPlane)) {
    logWarning("Camera clip planes " + std::to_string(nearPlane) + ".." + std::to_string(farPlane) +
               " refused: they need 0 < near < far");
    return;
  }
  near_ = nearPlane;
  far_ = farPlane;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::worldToCameraMatrix() const {
  // The view matrix is the inverse of the camera's placement; unit scale keeps a scaled object
  // from stretching the view.
  return Mat4::trs(transform().position(), transform().rotation(), Vec3::one()).inverseAffine();
}

Mat4 Camera::projectionMatrix() const { return Mat4::perspective(fieldOfView_, aspect(), near_, far_); }

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 view = transform().rotation().inverse() * (world - transform().position());
  const float tanHalf = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
  // A point on the camera plane has no projection; keep the result finite.
  const float depth = std::abs(view.z) > kEpsilon ? view.z : kEpsilon;
  const float ndcX = view.x / (depth * tanHalf * aspect());
  // At 90 degrees tanHalf is 1, so a point 5 up and 10 ahead gives 0.5 here and 0.75 in the
  // viewport.
  const float ndcY = view.y / (depth * tanHalf);
  // The z is the real depth, not the substitute, so it is negative for points behind the camera.
  return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, view.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  const float tanHalf = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
  const float depth = viewport.z;
  // Undoes worldToViewportPoint: at 90 degrees, y 0.75 and depth 10 give 5 up. At depth 0 every
  // point lands on the camera itself.
  const Vec3 view{(viewport.x * 2 - 1) * depth * tanHalf * aspect(), (viewport.y * 2 - 1) * depth * tanHalf, depth};
  return transform().position() + transform().rotation() * view;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
  // near_ is above zero, so this point is apart from the camera and the ray has a direction.
  const Vec3 onNearPlane = viewportToWorldPoint({viewport.x, viewport.y, near_});
  return Ray(onNearPlane, onNearPlane - transform().position());
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  // The 0 is unused: viewportPointToRay supplies the near plane as the depth.
  const Vec3 viewport = screenToViewportPoint({screen.x, screen.y, 0});
  return viewportPointToRay({viewport.x, viewport.y});
}

// Removed here as well as in onDisable, so the registry is not left pointing at a destroyed
// camera.
Camera::~Camera() { detail::cameras().remove(this); }
void Camera::onEnable() { detail::cameras().add(this); }
void Camera::onDisable() { detail::cameras().remove(this); }

}  // namespace gw
