#include "game/player/billboard.h"

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

void Billboard::fixedUpdate() {
  const gw::Camera* camera = gw::Camera::main();
  if (!camera) return;
  const gw::Vec3 toCamera = camera->transform().position() - transform().position();
  // At the camera's own position there is no direction to face: keep the last one.
  if (toCamera.sqrLength() < gw::kEpsilon * gw::kEpsilon) return;
  transform().setRotation(gw::Quat::lookRotation(toCamera, gw::Vec3::forward()));
}
