#pragma once
// Rigidbody: makes its object a simulated body whose shape is the compound of the colliders on
// it and below it. The physics world owns the simulation state while the component is enabled
// on a live object; settings made before then are kept and applied when it joins. After every
// step a dynamic body's pose is written to its transform; a pose set by code teleports it.
#include <memory>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/scene/component.h"

namespace gw {

class Collider;

namespace detail {
class BodyProxy;
class BulletWorld;
}  // namespace detail

enum class ForceMode {
  Force,    // newtons, applied during the next step
  Impulse,  // newton-seconds, applied at once at the next step
};

struct RigidbodyDef {
  float mass = 1;
  bool isKinematic = false;
  bool useGravity = true;
  bool freezeRotation = false;
  float drag = 0;  // linear velocity lost per second, as a rate
  float angularDrag = 0.05f;
};

class Rigidbody final : public Component {
 public:
  // Anything lighter is raised to this with a warning.
  static constexpr float kMinMass = 1e-3f;

  explicit Rigidbody(RigidbodyDef def = {});
  ~Rigidbody() override;

  float mass() const { return def_.mass; }
  void setMass(float mass);
  bool isKinematic() const { return def_.isKinematic; }
  // Takes effect at once: a body that turns dynamic wakes up; one that turns kinematic stops.
  void setKinematic(bool kinematic);
  bool useGravity() const { return def_.useGravity; }
  void setUseGravity(bool use);
  bool freezeRotation() const { return def_.freezeRotation; }
  void setFreezeRotation(bool freeze);
  float drag() const { return def_.drag; }
  void setDrag(float drag);
  float angularDrag() const { return def_.angularDrag; }
  void setAngularDrag(float drag);

  // Of the centre of mass, in world axes; radians per second for the angular one. Zero, and
  // ignored when set, while the body is not in a world or is kinematic.
  Vec3 velocity() const;
  void setVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 velocity);

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

  void wakeUp();
  bool isSleeping() const;

  // The centre of mass and the principal moments of inertia follow the colliders and the mass
  // unless set explicitly; reset returns to that and recomputes at once.
  Vec3 centerOfMass() const;  // in the object's local frame
  Vec3 worldCenterOfMass() const;
  void setCenterOfMass(Vec3 local);
  void resetCenterOfMass();
  Vec3 inertiaTensor() const;  // principal moments
  void setInertiaTensor(Vec3 moments);
  void resetInertiaTensor();

  // The colliders whose shapes make up the body's compound as the world holds it, in child
  // order, each once (a box set's boxes are children in a row); empty while the body is not in
  // a world.
  std::vector<Collider*> compoundColliders() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onParentChanged() override;

 private:
  friend class detail::BodyProxy;
  friend class detail::BulletWorld;

  struct MassOverrides {
    bool centerOfMassSet = false;
    Vec3 centerOfMass;
    bool inertiaSet = false;
    Vec3 inertia;
  };

  void joinWorld();
  void leaveWorld();
  void pushMassOverrides();
  bool refuseNonFinite(bool finite, const char* what) const;

  RigidbodyDef def_;
  MassOverrides overrides_;
  std::unique_ptr<detail::BodyProxy> proxy_;  // while enabled on a live object
};

}  // namespace gw
