#pragma once
// Motors and rotators: the drive blocks between a control source (a seat's controls, a toggle
// button) and the bearings they feed. They hand every control value, with their settings, to
// each bearing in output order; the bearings do the physics, and a changed setting reaches them
// only with the next value.
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/building/connect_types.h"

class bs_Connection;

// What motors and rotators share: the connection, typed on the first initialisation, and the
// power factor the configuration windows set (at most 1).
class bs_Drive : public gw::Component {
 public:
  gw::Ref<bs_Connection> connect;
  float powerMul = 0;

  // Does nothing once `connect` is set.
  void Init();
  virtual void ApplyInput(float input) = 0;

  const gw::MessageTable* messageTable() const override;

 protected:
  explicit bs_Drive(ConnectTypes type) : type_(type) {}
  void onEnable() override { Init(); }
  // Every output's bearing gets (input, powerMul, angle); angle 0 is continuous drive.
  void driveBearings(float input, float angle) const;

 private:
  ConnectTypes type_;
};

// Turns its bearings continuously.
class bs_Motor : public bs_Drive {
 public:
  bs_Motor() : bs_Drive(ConnectTypes::Motor) {}
  void ApplyInput(float input) override { driveBearings(input, 0); }
};

// Swings its bearings to within +-angle/2 and back, or turns them continuously when it loops.
class bs_Rotator : public bs_Drive {
 public:
  static constexpr float kMinAngle = 22.5f, kMaxAngle = 360, kAngleStep = 22.5f;

  float angle = 90;  // degrees: the full swing range
  bool loop = false;

  bs_Rotator() : bs_Drive(ConnectTypes::Rotator) {}
  void ApplyInput(float input) override { driveBearings(input, loop ? 0 : angle); }
};
