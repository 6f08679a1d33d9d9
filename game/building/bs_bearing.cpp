#include "game/building/bs_bearing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/building/bs_connection.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/construction_container.h"

namespace {

constexpr int kBodyChild = 0;
constexpr int kIndicatorChild = 1;

// The drive's constants; the turn rates are per fixed physics step.
constexpr float kMotorForcePerMass = 0.5f * 400;
constexpr float kMotorDegreesPerSecond = 500;
constexpr float kMaxTurnStep = 2;
constexpr float kTurnRate = 1.4f;
constexpr float kSnapToCentre = 2;  // degrees
// A motor-fed bearing given 0 spins free, but one that has come to rest stays at rest, held by
// this share of its drive's force: spinning free at rest, the wheels of a parked car picked up
// speed from the contact solver and drove it off.
constexpr float kRestSpeed = 5;  // degrees per second
constexpr float kRestHold = 0.05f;
constexpr gw::JointSpring kSpring{.spring = 15000, .damper = 100};

bs_Group* groupOfBlock(const gw::GameObject* block) {
  const bs_Structure* structure = block ? block->getComponent<bs_Structure>() : nullptr;
  return structure ? structure->group.get() : nullptr;
}

gw::Renderer* rendererOfChild(const gw::Transform& bearing, int index) {
  const gw::Transform* child = bearing.getChild(index);
  return child ? child->gameObject().getComponentInChildren<gw::Renderer>(true) : nullptr;
}

void setMaterial(gw::Renderer* renderer, const char* path) {
  if (renderer) renderer->setSharedMaterial(gw::Resources::load<gw::Material>(path));
}

// None: a feeder of a kind that drives no bearing leaves the indicator as it is.
const char* indicatorMaterial(const bs_Connection* feeder) {
  if (!feeder) return "Materials/ctm_free";
  if (feeder->type == ConnectTypes::Motor) return "Materials/ctm_motor";
  if (feeder->type == ConnectTypes::Rotator) return "Materials/ctm_rotator";
  return nullptr;
}

// Within +-half; a negative range from a damaged setting counts as its size.
float clampToHalfRange(float value, float range) {
  const float half = std::fabs(range) * 0.5f;
  return std::clamp(value, -half, half);
}

std::string carrierName(const gw::Transform& bearing) {
  return bearing.parent() ? bearing.parent()->gameObject().name() : bearing.gameObject().name();
}

}  // namespace

// ---- bs_Bearing ----

const gw::MessageTable* bs_Bearing::messageTable() const {
  static const gw::MessageTable table{{"GroupChanged", &bs_Bearing::GroupChanged},
                                      {"OnConnectionChange", &bs_Bearing::OnConnectionChange},
                                      {"Init", &bs_Bearing::Init}};
  return &table;
}

void bs_Bearing::onEnable() {
  tally_.countIn(groupAbove(transform()));
  Init();
}

void bs_Bearing::onParentChanged() { tally_.countIn(groupAbove(transform())); }

bs_Group* bs_Bearing::group() const {
  const gw::Transform* parent = transform().parent();
  return groupOfBlock(parent ? &parent->gameObject() : nullptr);
}

bs_Bearing::Mode bs_Bearing::mode() const {
  const bs_Connection* feeder = connect ? connect->input.get() : nullptr;
  if (!feeder) return Mode::Free;
  if (feeder->type == ConnectTypes::Motor) return Mode::MotorDriven;
  if (feeder->type == ConnectTypes::Rotator) return Mode::RotatorDriven;
  return Mode::Free;
}

bs_Connection& bs_Bearing::EstablishConnection(gw::GameObject& bearingObject) {
  return bs_Connection::Establish(bearingObject, ConnectTypes::Bearing, {ConnectTypes::Motor, ConnectTypes::Rotator},
                                  {});
}

void bs_Bearing::Init() {
  if (!connect) connect = &EstablishConnection(gameObject());
  setMaterial(rendererOfChild(transform(), kBodyChild), "Materials/bdefault");
}

void bs_Bearing::Attach(bs_Structure& str) {
  bs_Group* hanging = str.group.get();
  if (!hanging) {
    gw::logWarning("The bearing on '" + carrierName(transform()) + "' cannot hinge a block that has no group");
    return;
  }
  if (attached) Detach();
  auto* target = str.gameObject().addComponent<bs_Bearing_target>();
  target->hinge_controller = this;
  attached = target;
  makeJoint(*hanging);
  bs_Group* carrying = group();
  if (ConstructionContainer* container = carrying ? carrying->container.get() : nullptr) container->cAdd(*hanging);
}

// Both are cleared at once: their destruction waits for the end of the frame, and anything that
// walks the bearings before then (a split, the physics) must already see them gone.
void bs_Bearing::Detach() {
  releaseJoint();
  if (bs_Bearing_target* target = attached.get()) {
    attached = nullptr;
    gw::destroy(target);
  }
}

void bs_Bearing::Reattach() {
  bs_Group* hanging = attached ? attached->group() : nullptr;
  if (hanging) makeJoint(*hanging);
}

void bs_Bearing::GroupChanged() { Reattach(); }

// The hinge is built with the hanging group turned to the carrying group's rotation, so that
// its zero angle is the pose as built whatever the swing at this moment. The pivot is the
// hanging group's origin, pinned to the carrying body where it stands now.
void bs_Bearing::makeJoint(bs_Group& hanging) {
  releaseJoint();
  bs_Group* carrying = group();
  if (!carrying || carrying == &hanging) {
    gw::logWarning("The bearing on '" + carrierName(transform()) + "' has no second group to hinge");
    return;
  }
  gw::Transform& target = hanging.transform();
  const gw::Quat swung = target.rotation();
  target.setRotation(carrying->transform().rotation());
  gw::HingeJoint* hinge = target.gameObject().addComponent<gw::HingeJoint>(gw::HingeJointDef{
      .connectedBody = carrying->_rb.get(),
      .axis = target.inverseTransformDirection(transform().up()),
  });
  hinge->setAutoConfigureConnectedAnchor(false);
  joint = hinge;
  targetangle = 0;
  target.setRotation(swung);
}

// A disabled joint leaves the simulation at once; the destroyed one would hold until the end of
// the frame, side by side with its replacement.
void bs_Bearing::releaseJoint() {
  gw::HingeJoint* old = joint.get();
  joint = nullptr;
  if (!old) return;
  old->setEnabled(false);
  gw::destroy(old);
}

void bs_Bearing::OnConnectionChange() {
  if (const char* path = indicatorMaterial(connect ? connect->input.get() : nullptr))
    setMaterial(rendererOfChild(transform(), kIndicatorChild), path);
  snapToRest();
}

// Stops both groups and turns the hanging one back to its zero angle.
void bs_Bearing::snapToRest() {
  bs_Group* hanging = attached ? attached->group() : nullptr;
  bs_Group* carrying = group();
  if (!hanging || !carrying) return;
  for (bs_Group* g : {hanging, carrying}) {
    if (gw::Rigidbody* body = g->_rb.get()) {
      body->setVelocity({});
      body->setAngularVelocity({});
    }
  }
  hanging->transform().setRotation(carrying->transform().rotation());
}

void bs_Bearing::SetInverse(bool state) {
  inverse = state;
  const gw::Vec2 scale{inverse ? -1.0f : 1.0f, 1.0f};
  for (int child : {kBodyChild, kIndicatorChild})
    // On the renderer's own copy, so the shared materials stay as they are.
    if (gw::Renderer* renderer = rendererOfChild(transform(), child)) renderer->material()->setMainTextureScale(scale);
}

// A non-finite value (a damaged saved setting) would be refused by the joint on every step.
void bs_Bearing::ApplyInput(float value, float powerMul, float angle) {
  if (!std::isfinite(value) || !std::isfinite(powerMul) || !std::isfinite(angle)) {
    gw::logWarning("The bearing on '" + carrierName(transform()) + "' ignored a drive input that is not a number");
    return;
  }
  power = powerMul;
  input = value;
  loop = angle == 0;
  AngleLimit = angle;
}

void bs_Bearing::fixedUpdate() {
  gw::HingeJoint* hinge = joint.get();
  if (!hinge) return;
  if (!connect || !connect->isConnectedAny()) {
    hinge->setUseSpring(false);
    hinge->setUseMotor(false);
    return;
  }
  const float value = inverse ? -input : input;
  if (loop) {
    hinge->setUseSpring(false);
    hinge->setUseMotor(true);
    rotate(value);
  } else {
    hinge->setUseSpring(true);
    hinge->setUseMotor(false);
    if (input != 0 || targetangle == 0) {
      turn(value);
    } else {
      turnDefault();
    }
  }
}

void bs_Bearing::rotate(float value) {
  gw::HingeJoint* hinge = joint.get();
  const gw::Rigidbody* body = hinge ? hinge->connectedBody() : nullptr;
  if (!body) return;
  const bool atRest = value == 0 && std::fabs(hinge->velocity()) < kRestSpeed;
  hinge->setMotor({.targetVelocity = power * value * kMotorDegreesPerSecond,
                   .force = body->mass() * kMotorForcePerMass * (atRest ? kRestHold : 1.0f),
                   .freeSpin = !atRest});
}

void bs_Bearing::turn(float t) {
  if (!joint) return;
  const float step = std::clamp(AngleLimit * t, -kMaxTurnStep, kMaxTurnStep);
  setSpringTarget(clampToHalfRange(targetangle + step * power * kTurnRate, AngleLimit));
}

void bs_Bearing::turnDefault() {
  if (!joint) return;
  const float step = std::clamp(targetangle, -kMaxTurnStep, kMaxTurnStep);
  float next = clampToHalfRange(targetangle + step * power * -kTurnRate, AngleLimit);
  if (std::fabs(next) < kSnapToCentre) next = 0;
  setSpringTarget(next);
}

void bs_Bearing::setSpringTarget(float degrees) {
  targetangle = degrees;
  gw::JointSpring spring = kSpring;
  spring.targetPosition = degrees;
  joint->setSpring(spring);
}

// ---- bs_Bearing_target ----

const gw::MessageTable* bs_Bearing_target::messageTable() const {
  static const gw::MessageTable table{{"GroupChanged", &bs_Bearing_target::GroupChanged}};
  return &table;
}

void bs_Bearing_target::onEnable() { tally_.countIn(groupAbove(transform())); }

void bs_Bearing_target::onParentChanged() { tally_.countIn(groupAbove(transform())); }

bs_Group* bs_Bearing_target::group() const { return groupOfBlock(&gameObject()); }

void bs_Bearing_target::GroupChanged() {
  if (bs_Bearing* bearing = hinge_controller.get()) bearing->Reattach();
}

// A bearing that has since taken another block keeps it.
void bs_Bearing_target::onDestroy() {
  bs_Bearing* bearing = hinge_controller.get();
  if (bearing && bearing->attached.get() == this) bearing->Detach();
}
