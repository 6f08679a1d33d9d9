#include "engine/physics/detail/driven_hinge.h"

#include <algorithm>
#include <cmath>

namespace gw::detail {
namespace {

btScalar wrapAngle(btScalar radians) { return std::remainder(radians, SIMD_2_PI); }

}  // namespace

DrivenHinge::DrivenHinge(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB)
    : btHingeConstraint(a, b, frameA, frameB, false) {
  setUserConstraintType(kConstraintType);
}

void DrivenHinge::setDrive(const HingeDrive& drive) {
  // The motor row's impulse means something else under another drive.
  if (drive.mode != drive_.mode) rememberedRows_ = std::min(rememberedRows_, kMotorRow);
  const bool retargeted = drive.mode != drive_.mode || drive.targetVelocity != drive_.targetVelocity;
  coasting_ = drive.mode == HingeDrive::Mode::Motor && drive.freeSpin && (retargeted || coasting_) &&
              turnsBeyond(drive.targetVelocity);
  drive_ = drive;
  switch (drive.mode) {
    case HingeDrive::Mode::Off: enableAngularMotor(false, 0, 0); break;
    case HingeDrive::Mode::Motor: enableAngularMotor(!coasting_, drive.targetVelocity, drive.maxImpulse); break;
    // The motor row is the spring's carrier; writeSpringRow fills it in.
    case HingeDrive::Mode::Spring: enableAngularMotor(true, 0, 0); break;
  }
}

void DrivenHinge::getInfo2(btConstraintInfo2* info) {
  btHingeConstraint::getInfo2(info);
  if (drive_.mode == HingeDrive::Mode::Spring) writeSpringRow(info, kMotorRow * info->rowskip);
}

void DrivenHinge::rememberImpulses(const btSolverConstraint* rows, int count) {
  rememberedRows_ = std::min(count, static_cast<int>(remembered_.size()));
  for (int i = 0; i < rememberedRows_; ++i) remembered_[static_cast<std::size_t>(i)] = rows[i].m_appliedImpulse;
}

btScalar DrivenHinge::relativeVelocity() const {
  const btVector3 axis = getRigidBodyA().getCenterOfMassTransform().getBasis() * getAFrame().getBasis().getColumn(2);
  return (getRigidBodyA().getAngularVelocity() - getRigidBodyB().getAngularVelocity()).dot(axis);
}

// Faster than the target in the target's direction (any turn at all for a target of 0).
bool DrivenHinge::turnsBeyond(btScalar targetVelocity) const {
  const btScalar velocity = relativeVelocity();
  return std::fabs(velocity) > std::fabs(targetVelocity) && velocity * targetVelocity >= 0;
}

// Implicit spring-damper over one step h, with w' the relative angular velocity at its end:
//   impulse P = h (k (target - angle - h w') - d w')
// which is the soft velocity constraint  w' = k e / (k h + d) - P / (h (k h + d)).
void DrivenHinge::writeSpringRow(btConstraintInfo2* info, int row) {
  const btScalar h = btScalar(1) / info->fps;
  const btScalar resistance = drive_.stiffness * h + drive_.damping;
  softness_ = 0;
  info->m_lowerLimit[row] = 0;
  info->m_upperLimit[row] = 0;
  if (resistance <= SIMD_EPSILON) return;
  const btScalar error = wrapAngle(drive_.targetAngle - getHingeAngle(getRigidBodyA().getCenterOfMassTransform(),
                                                                      getRigidBodyB().getCenterOfMassTransform()));
  info->m_constraintError[row] = drive_.stiffness * error / resistance;
  softness_ = btScalar(1) / (h * resistance);
  info->m_lowerLimit[row] = -SIMD_INFINITY;
  info->m_upperLimit[row] = SIMD_INFINITY;
}

}  // namespace gw::detail
