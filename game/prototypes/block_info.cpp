/*
 * Names the block kinds and reverses a motor block by negating the target velocity of its hinge
 * joint.
 */
#include "game/prototypes/block_info.h"

#include <sstream>

#include "engine/physics/hinge_joint.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

const char* vidBlockName(VidBlock vid) {
  switch (vid) {
    case VidBlock::Block: return "Block";
    case VidBlock::BlockWheel: return "BlockWheel";
    case VidBlock::Motor: return "Motor";
  }
  return "Block";
}

void BlockInfo::UpDateWheel() {
  if (vid != VidBlock::Motor) return;
  gw::HingeJoint* joint = gameObject().getComponent<gw::HingeJoint>();
  if (!joint) return;
  gw::JointMotor motor = joint->motor();
  motor.targetVelocity = -motor.targetVelocity;
  std::ostringstream line;
  line << motor.force << ' ' << motor.targetVelocity;
  gw::logInfo(line.str());
  // The sign was changed in a local copy; the joint gets the new velocity only through this call.
  joint->setMotor(motor);
}
