#pragma once
// DrivenHinge: Bullet's hinge with the two drives the engine's HingeJoint promises (private).
//
// Bullet's hinge motor is one velocity row with an impulse bound. Free spin lets a hinge that
// turns faster than a newly set target coast, motor off, until it has slowed to that target;
// from then on the motor holds it both ways. A row clamped to push only would be a ratchet: a
// light chassis rocking on its wheels (and every small solver error) winds the wheels up past
// their target, step after step, with nothing to bring them back. The spring reuses the same
// row as a soft constraint (SoftRowSolver solves it): taken implicitly, at the end-of-step
// angle and velocity, torque = k (target - angle) - d * angular velocity stays stable for any
// stiffness.
#include <btBulletDynamicsCommon.h>

#include <array>

namespace gw::detail {

struct HingeDrive {
  enum class Mode { Off, Motor, Spring };
  Mode mode = Mode::Off;
  float targetVelocity = 0;  // radians per second
  float maxImpulse = 0;      // per step
  bool freeSpin = false;
  float stiffness = 0;    // per radian
  float damping = 0;      // per radian per second
  float targetAngle = 0;  // radians
};

class DrivenHinge final : public btHingeConstraint {
 public:
  static constexpr int kConstraintType = 0x6777;  // Bullet's user type tag
  // With the limits off, Bullet's hinge has three linear rows, two angular rows and, while its
  // motor is on, the motor row last.
  static constexpr int kMotorRow = 5;

  // Frames in the bodies' centre-of-mass frames; z of each basis is the hinge axis.
  DrivenHinge(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB);

  // Called before each step, with the bodies' velocities at its start.
  void setDrive(const HingeDrive& drive);
  void getInfo2(btConstraintInfo2* info) override;

  bool hasSpringRow() const { return drive_.mode == HingeDrive::Mode::Spring; }
  // Velocity change per unit of impulse that the spring row yields, for the step being set up.
  btScalar springSoftness() const { return softness_; }

  // The impulses its rows ended the last step with, to start the next step from.
  void rememberImpulses(const btSolverConstraint* rows, int count);
  btScalar rememberedImpulse(int row) const { return row < rememberedRows_ ? remembered_[row] : 0; }

 private:
  // Turn of A relative to B about the axis, radians per second.
  btScalar relativeVelocity() const;
  bool turnsBeyond(btScalar targetVelocity) const;
  void writeSpringRow(btConstraintInfo2* info, int row);

  HingeDrive drive_;
  bool coasting_ = false;
  btScalar softness_ = 0;
  std::array<btScalar, kMotorRow + 1> remembered_{};
  int rememberedRows_ = 0;
};

}  // namespace gw::detail
