#include "game/player/rotateonmouse.h"

#include <cmath>

#include "engine/input/virtual_input.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/slider.h"
#include "game/settings/game_settings.h"

namespace {

constexpr float kInputGain = 0.00025f;
// Large gaps close quickly and small ones slowly: the follow factor grows with the gap.
constexpr float kDistanceFollowGain = 4;
// How far in front of whatever blocks the view the camera stops.
constexpr float kObstacleMargin = 2.5f;

}  // namespace

float rotateonmouse::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return gw::clamp(angle, min, max);
}

void rotateonmouse::lateUpdate() {
  if (camType != CamType::Free) return;
  if (distCam) distance1 = distCam->value();
  if (!target) return;
  accelerate();
  rotationYAxis += velocityX;
  rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
  const gw::Quat orientation = gw::Quat::euler(rotationXAxis, rotationYAxis + targetYaw(), 0);
  place(orientation);
  decayInertia();
  checkView(orientation);
}

// The same look settings as the player's own view.
void rotateonmouse::accelerate() {
  const gw::Vec2 look = GameSettings::lookInput({gw::VirtualInput::axis("CamX"), gw::VirtualInput::axis("CamY")});
  velocityX += xSpeed * look.y * kInputGain;
  velocityY += ySpeed * look.x * kInputGain;
}

float rotateonmouse::targetYaw() const { return (rotate ? target->localEulerAngles() : target->eulerAngles()).y; }

void rotateonmouse::place(const gw::Quat& orientation) {
  a = gw::lerp(a, distance, gw::Time::deltaTime() * std::fabs(a - distance) * kDistanceFollowGain);
  const float d = gw::clamp(a, distanceMin, distanceMax);
  transform().setPositionAndRotation(target->position() + orientation * gw::Vec3{0, 0, -d}, orientation);
}

void rotateonmouse::decayInertia() {
  const float t = gw::Time::deltaTime() * smoothTime;
  velocityX = gw::lerp(velocityX, 0, t);
  velocityY = gw::lerp(velocityY, 0, t);
}

// Takes effect on the next frame, as the distance only feeds the smoothing.
void rotateonmouse::checkView(const gw::Quat& orientation) {
  const gw::Vec3 from = target->position();
  gw::RaycastHit hit;
  if (gw::Physics::linecast(from, from + orientation * gw::Vec3{0, 0, -distance1}, hit, mask)) {
    distance = hit.distance - kObstacleMargin;
  } else {
    distance = distance1;
  }
}
