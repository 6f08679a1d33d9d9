#include "engine/physics/detail/joint_proxy.h"

#include <algorithm>
#include <string>

#include "engine/math/mathf.h"
#include "engine/physics/detail/body_proxy.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/detail/driven_hinge.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace gw::detail {
namespace {

// Heavy bodies on light hinges are the iterative solver's weak spot: a long arm of 40 unit boxes
// on a light hub over a fixed base comes up to 0.3 apart with Bullet's defaults (10 passes,
// error reduction 0.2); with these and warm starting (SoftRowSolver), 0.01. Only hinge rows get
// the extra passes.
constexpr int kHingeSolverIterations = 40;
constexpr float kHingeErrorReduction = 0.8f;

// A frame whose z column is the axis; btPlaneSpace1 completes a right-handed basis.
btMatrix3x3 basisAround(const btVector3& axis) {
  btVector3 x, y;
  btPlaneSpace1(axis, x, y);
  return btMatrix3x3(x.x(), y.x(), axis.x(), x.y(), y.y(), axis.y(), x.z(), y.z(), axis.z());
}

}  // namespace

JointProxy::JointProxy(BulletWorld& world, HingeJoint& joint) : world_(world), joint_(joint) {
  world_.addJoint(*this);
  world_.queue(*this);
}

JointProxy::~JointProxy() {
  removeConstraint();
  world_.unqueue(*this);
  world_.removeJoint(*this);
}

bool JointProxy::refersTo(const Rigidbody& body) const {
  return &body.gameObject() == &joint_.gameObject() || joint_.connectedBody() == &body;
}

void JointProxy::release() {
  removeConstraint();
  world_.queue(*this);
}

void JointProxy::removeConstraint() {
  if (!constraint_) return;
  world_.dynamics().removeConstraint(constraint_.get());
  constraint_.reset();
  if (bodyA_) bodyA_->removeJoint(*this);
  if (bodyB_) bodyB_->removeJoint(*this);
  bodyA_ = bodyB_ = nullptr;
}

JointProxy::Frames JointProxy::framesOn(const BodyProxy& a, const BodyProxy* b) const {
  const Vec3 axisLocal = joint_.axis().normalized();
  const btMatrix3x3 basis = basisAround(toBullet(axisLocal == Vec3::zero() ? Vec3::right() : axisLocal));
  const btTransform frameInA(basis, toBullet(gw::scale(a.transform().lossyScale(), joint_.anchor())));
  const btVector3 pivotInB =
      toBullet(b ? gw::scale(b->transform().lossyScale(), joint_.connectedAnchor()) : joint_.connectedAnchor());
  const btTransform frameInB(btMatrix3x3(toBullet(joint_.restRotation_)) * basis, pivotInB);
  return {a.principal().inverse() * frameInA, b ? b->principal().inverse() * frameInB : frameInB};
}

// The same constraint on new frames: what the solver carries from step to step (the rows' last
// impulses, a coasting motor) stays, so a wheel does not falter when its body takes a block.
void JointProxy::refitFrames() {
  if (!constraint_) return;
  const Frames frames = framesOn(*bodyA_, bodyB_);
  constraint_->setFrames(frames.inA, frames.inB);
}

// Frames come from the joint's own settings (anchors, axis, rest rotation), never from the
// bodies' current poses, so the zero angle stays the pose at creation through every rebuild.
void JointProxy::rebuild() {
  removeConstraint();
  const Rigidbody* own = joint_.gameObject().getComponent<Rigidbody>();
  BodyProxy* a = world_.proxyOf(own);
  if (!a) {
    if (!own) logWarning("The HingeJoint on '" + joint_.gameObject().name() + "' needs a Rigidbody on its object");
    return;
  }
  BodyProxy* b = nullptr;
  if (joint_.hasConnectedBody_) {
    b = world_.proxyOf(joint_.connectedBody());
    if (!b) return;  // gone, disabled, or in another scene: no constraint meanwhile
    if (b == a) {
      logWarning("The HingeJoint on '" + joint_.gameObject().name() + "' is connected to its own body");
      return;
    }
  }

  const Frames frames = framesOn(*a, b);
  btRigidBody& bodyB = b ? b->body() : btTypedConstraint::getFixedBody();
  constraint_ = std::make_unique<DrivenHinge>(a->body(), bodyB, frames.inA, frames.inB);
  constraint_->setOverrideNumSolverIterations(kHingeSolverIterations);
  constraint_->setParam(BT_CONSTRAINT_ERP, kHingeErrorReduction);
  world_.dynamics().addConstraint(constraint_.get(), true);
  bodyA_ = a;
  bodyB_ = b;
  a->addJoint(*this);
  if (b) b->addJoint(*this);
}

void JointProxy::drive(float dt) {
  if (!constraint_) return;
  HingeDrive drive;
  if (joint_.useMotor()) {
    const JointMotor& m = joint_.motor();
    drive.targetVelocity = m.targetVelocity * kDeg2Rad;
    drive.maxImpulse = std::max(0.0f, m.force) * dt;
    drive.freeSpin = m.freeSpin;
    // A free-spinning motor aimed at rest has nothing to push toward.
    drive.mode = m.freeSpin && drive.targetVelocity == 0 ? HingeDrive::Mode::Off : HingeDrive::Mode::Motor;
  } else if (joint_.useSpring()) {
    const JointSpring& s = joint_.spring();
    drive.mode = HingeDrive::Mode::Spring;
    drive.stiffness = std::max(0.0f, s.spring);
    drive.damping = std::max(0.0f, s.damper);
    drive.targetAngle = s.targetPosition * kDeg2Rad;
  }
  constraint_->setDrive(drive);
  if (joint_.isDriven()) {
    bodyA_->wake();
    if (bodyB_) bodyB_->wake();
  }
}

}  // namespace gw::detail
