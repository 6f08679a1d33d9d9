#include "game/prototypes/car.h"

#include "engine/input/input.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "game/prototypes/block_info.h"

void Car::update() {
  if (gw::Input::keyDown(gw::KeyCode::F)) launch();
}

void Car::launch() {
  gw::logInfo("oki");
  if (gw::Rigidbody* body = gameObject().getComponentInChildren<gw::Rigidbody>()) body->setKinematic(false);
  for (BlockInfo* info : gameObject().getComponentsInChildren<BlockInfo>())
    if (info->vid == VidBlock::Motor) driveWheel(*info);
}

// A motor that already turns keeps its one hinge: a second F must not stack another joint on
// it. A motor with no mount body would be pinned to the world instead of its vehicle.
void Car::driveWheel(BlockInfo& motor) {
  gw::GameObject& object = motor.gameObject();
  if (object.getComponent<gw::HingeJoint>()) return;
  gw::GameObject* mount = motor.Connecter.get();
  gw::Transform* mountParent = mount ? mount->transform().parent() : nullptr;
  gw::Rigidbody* mountBody = mountParent ? mountParent->gameObject().getComponent<gw::Rigidbody>() : nullptr;
  if (!mountBody) {
    gw::logWarning("The motor '" + object.name() + "' is not mounted on a vehicle body; it stays a block");
    return;
  }
  if (!object.getComponent<gw::Rigidbody>()) object.addComponent<gw::Rigidbody>();
  object.addComponent<gw::HingeJoint>(gw::HingeJointDef{
      .connectedBody = mountBody,
      .axis = gw::Vec3::back(),
      .useMotor = true,
      .motor = {.targetVelocity = kWheelTargetVelocity, .force = kWheelForce, .freeSpin = false},
  });
}
