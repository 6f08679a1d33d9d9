/*
 * Turns key and mouse input into steps and turns of a builder's rig. The caller owns yaw and
 * pitch: readLook fills them once from the pose, then mouseLook adds to them and writes the
 * rotation back.
 */
#include "game/prototypes/rig_motion.h"

#include "engine/input/input.h"
#include "engine/math/mathf.h"

namespace {

constexpr float kStep = 0.1f;
constexpr float kMouseTurn = 2;

}  // namespace

void readLook(const gw::Transform& mover, float& yaw, float& pitch) {
  const gw::Vec3 euler = mover.eulerAngles();
  yaw = euler.y;
  // Euler angles may come as 350 for a slight upward look; this makes it -10, so later mouse turns
  // continue from there.
  pitch = gw::deltaAngle(0, euler.x);
}

void applyLook(gw::Transform& mover, float yaw, float pitch) { mover.setEulerAngles({pitch, yaw, 0}); }

void flyStep(gw::Transform& mover, float forwardAmount, float rightAmount) {
  gw::Vec3 offset = mover.forward() * (kStep * forwardAmount) + mover.right() * (kStep * rightAmount);
  if (gw::Input::key(gw::KeyCode::LeftShift))
    offset = offset + mover.up() * kStep;
  else if (gw::Input::key(gw::KeyCode::LeftControl))
    offset = offset - mover.up() * kStep;
  mover.translate(offset);
}

bool mouseLook(gw::Transform& mover, float& yaw, float& pitch) {
  if (!gw::Input::mouseButton(gw::MouseButton::Right)) return false;
  yaw += kMouseTurn * gw::Input::axis("Mouse X");
  // Subtracted because a positive pitch looks down.
  pitch -= kMouseTurn * gw::Input::axis("Mouse Y");
  applyLook(mover, yaw, pitch);
  return true;
}
