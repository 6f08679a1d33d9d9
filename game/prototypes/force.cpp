/*
 * The thruster turns the input axes into one push per frame and applies it in full at each live
 * point, so three points give three times the force. The other component writes the mouse's
 * viewport coordinates straight into a marker's position.
 */
#include "game/prototypes/force.h"

#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

void Force::start() { rbody = gameObject().getComponent<gw::Rigidbody>(); }

void Force::update() {
  gw::Rigidbody* body = rbody.get();
  if (!body) return;
  const gw::Vec3 push =
      (transform().right() * gw::Input::axis("Horizontal") + transform().forward() * gw::Input::axis("Vertical")) *
      force.y;
  const bool lifting = gw::Input::key(gw::KeyCode::Space);
  for (const auto& point : forcePosition) {
    if (!point) continue;
    const gw::Vec3 at = point->transform().position();
    body->addForceAtPosition(push, at);
    if (lifting) body->addForceAtPosition(transform().up() * force.y, at);
  }
  // A zero push is no reason to wake the body, so idle frames skip the call.
  if (lifting || push != gw::Vec3::zero()) body->wakeUp();
}

void fd::update() {
  const gw::Camera* camera = gw::Camera::main();
  if (!im || !camera) return;
  const gw::Vec2 mouse = gw::Input::mousePosition();
  im->transform().setPosition(camera->screenToViewportPoint({mouse.x, mouse.y, 0}));
}
