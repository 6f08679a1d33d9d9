#pragma once
// HingeJoint: holds its object's Rigidbody to a connected body (or to the world when there is
// none) so that only one axis of rotation stays free. Its zero angle is the relative pose of the
// two bodies when the joint was enabled or last given a connected body. The constraint exists
// while the joint and both bodies are enabled on live objects in one scene; destroying either
// body or the joint removes it.
#include <memory>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {

class Rigidbody;

namespace detail {
class BulletWorld;
class JointProxy;
}  // namespace detail

struct JointMotor {
  float targetVelocity = 0;  // degrees per second
  float force = 0;           // the most torque the motor may apply
  bool freeSpin = false;     // faster than a newly set target, the hinge coasts down to it unbraked
};

struct JointSpring {
  float spring = 0;          // torque per radian of error
  float damper = 0;          // torque per radian per second
  float targetPosition = 0;  // degrees
};

struct HingeJointDef {
  Rigidbody* connectedBody = nullptr;
  Vec3 anchor{};              // in this object's local space
  Vec3 axis = Vec3::right();  // in this object's local space
  bool autoConfigureConnectedAnchor = true;
  Vec3 connectedAnchor{};  // in the connected body's local space (world space without one)
  bool useMotor = false;
  JointMotor motor{};
  bool useSpring = false;  // the motor wins when both are on
  JointSpring spring{};
};

class HingeJoint final : public Component {
 public:
  explicit HingeJoint(HingeJointDef def = {});
  ~HingeJoint() override;

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  // Also makes the current relative pose the zero angle.
  void setConnectedBody(Rigidbody* body);
  Vec3 anchor() const { return anchor_; }
  void setAnchor(Vec3 anchor);
  Vec3 axis() const { return axis_; }
  void setAxis(Vec3 axis);
  // While on, the connected anchor follows the anchor's current position on the connected body.
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void setAutoConfigureConnectedAnchor(bool automatic);
  Vec3 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec3 anchor);

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool use);
  const JointMotor& motor() const { return motor_; }
  void setMotor(const JointMotor& motor);
  bool useSpring() const { return useSpring_; }
  void setUseSpring(bool use);
  const JointSpring& spring() const { return spring_; }
  void setSpring(const JointSpring& spring);
  // Whether the motor or the spring acts now; such a hinge keeps its bodies awake.
  bool isDriven() const { return useMotor_ || useSpring_; }

  // Turn of this body about the axis relative to the connected body, in degrees (-180, 180].
  float angle() const;
  // Rate of that turn, degrees per second.
  float velocity() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onParentChanged() override;

 private:
  friend class detail::BulletWorld;
  friend class detail::JointProxy;

  void captureRestPose();
  void configureConnectedAnchor();
  void requestRebuild();
  void joinWorld();
  void leaveWorld();
  Quat connectedRotation() const;
  bool refuseNonFinite(bool finite, const char* what) const;

  Ref<Rigidbody> connectedBody_;
  bool hasConnectedBody_;
  Vec3 anchor_;
  Vec3 axis_;
  bool autoConfigure_;
  Vec3 connectedAnchor_;
  bool useMotor_;
  JointMotor motor_;
  bool useSpring_;
  JointSpring spring_;
  Quat restRotation_;  // this body's rotation in the connected body's frame at the zero angle
  std::unique_ptr<detail::JointProxy> proxy_;
};

}  // namespace gw
