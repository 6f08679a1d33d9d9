#pragma once
// A bearing: the hinge between the group of the block it sits on (the carrying block) and the
// group of the block built against its face (the attached block, which carries a
// bs_Bearing_target). The joint lives on the attached block's group object and is remade
// whenever either group is replaced; its zero angle is always the pose as built.
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/building/bs_group.h"

namespace gw {
class HingeJoint;
}
class bs_Connection;
class bs_Structure;
class bs_Bearing_target;

class bs_Bearing : public gw::Component {
 public:
  // The drive a bearing shows, from the kind of its input; never stored.
  enum class Mode : int { Free = 0, MotorDriven = 1, RotatorDriven = 2 };

  gw::Ref<bs_Bearing_target> attached;
  gw::Ref<gw::HingeJoint> joint;
  gw::Ref<bs_Connection> connect;
  bool inverse = false;
  bool loop = false;  // true: continuous (motor) drive; false: toward a spring target
  float power = 0;
  float targetangle = 0;  // degrees

  // The group of the carrying block (the block this bearing object hangs from).
  bs_Group* group() const;
  Mode mode() const;

  // Hinges the group of `str` to the carrying block's group.
  void Attach(bs_Structure& str);
  void Detach();
  void Reattach();
  void GroupChanged();
  void OnConnectionChange();
  void SetInverse(bool state);
  void SwitchInverse() { SetInverse(!inverse); }
  // angle 0 selects continuous drive; otherwise the full swing range in degrees.
  void ApplyInput(float value, float powerMul, float angle);
  void Init();
  // The bearing object's connection, found or added, typed as a bearing's: fed by a motor or a
  // rotator, feeding nothing. The bearing template carries it before any bs_Bearing exists.
  static bs_Connection& EstablishConnection(gw::GameObject& bearingObject);

  void rotate(float value);
  void turn(float t);
  void turnDefault();

  const gw::MessageTable* messageTable() const override;

 protected:
  void onEnable() override;
  void onDisable() override { tally_.countIn(nullptr); }
  void onParentChanged() override;
  void fixedUpdate() override;
  void onDestroy() override { Detach(); }

 private:
  void makeJoint(bs_Group& hanging);
  void releaseJoint();
  void setSpringTarget(float degrees);
  void snapToRest();

  float AngleLimit = 45;
  float input = 0;
  HingeTally tally_;
};

class bs_Bearing_target final : public gw::Component {
 public:
  gw::Ref<bs_Bearing> hinge_controller;

  // The group of its own block.
  bs_Group* group() const;
  void GroupChanged();

  const gw::MessageTable* messageTable() const override;

 protected:
  void onEnable() override;
  void onDisable() override { tally_.countIn(nullptr); }
  void onParentChanged() override;
  void onDestroy() override;

 private:
  HingeTally tally_;
};
