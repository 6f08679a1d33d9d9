#pragma once
// The small car the driving and the saving tests build by placement on the lift, as a player
// would: a chassis of three cubes, a bearing on either side of the front and back cubes with a
// wheel on each, a seat on the middle cube and a motor on the front one; and the connect-tool
// steps that wire it. A mixin over the fixture the tests need (the lift's, or the saves').
#include <vector>

#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {

template <class Fixture>
class CarBuilding : public Fixture {
 protected:
  struct RollingCar {
    bs_Structure* back = nullptr;
    bs_Structure* middle = nullptr;  // the chassis block the tests follow
    bs_Structure* front = nullptr;
    bs_Seat* seat = nullptr;
    bs_Motor* motor = nullptr;
    std::vector<bs_Bearing*> axles;  // front right, front left, back right, back left
  };

  template <class T>
  static T* componentOf(const bs_Structure* block) {
    return block ? block->gameObject().template getComponent<T>() : nullptr;
  }

  bs_Bearing* bearingOn(bs_Structure& block, Vec3 face) {
    this->hold("BlockBearing");
    this->aimAtFace(block.transform().position(), face);
    this->use();
    for (bs_Bearing* b : block.gameObject().template getComponentsInChildren<bs_Bearing>())
      if (approximatelyEqual(b->transform().up(), face, 1e-3f)) return b;
    return nullptr;
  }

  RollingCar buildRollingCar() {
    RollingCar car;
    this->hold("BlockCube");
    this->turnLikeTheWorld();
    car.back = this->cubeOnDeck(0.25f, -0.25f);
    car.middle = this->cubeAgainst(car.back->transform().position(), Vec3::forward());
    car.front = this->cubeAgainst(car.middle->transform().position(), Vec3::forward());
    for (bs_Structure* carrier : {car.front, car.back})
      for (Vec3 side : {Vec3::right(), Vec3::left()}) car.axles.push_back(bearingOn(*carrier, side));
    this->hold("BlockWheel");
    for (bs_Bearing* axle : car.axles) {
      this->aimAtFace(axle->transform().parent()->position(), axle->transform().up());
      this->use();
    }
    this->hold("BlockSeat");
    this->turnLikeTheWorld();
    car.seat = componentOf<bs_Seat>(this->cubeAgainst(car.middle->transform().position(), Vec3::up()));
    this->hold("BlockMotor");
    this->turnLikeTheWorld();
    car.motor = componentOf<bs_Motor>(this->cubeAgainst(car.front->transform().position(), Vec3::up()));
    return car;
  }

  void takeTheConnectTool() {
    for (const bsToolData& entry : this->manager->cTools)
      if (entry.Type() == EquipmentTypes::ConnectTool) instantiate(*entry.ToolTemplates().front());
    ModeController::setMode(PlayerMode::ConnectTool);
    this->t.step();
  }

  // A button's node is seen from the back, a rotator's from the side, the rest from above.
  static Vec3 viewOf(const bs_Connection& c) {
    if (c.type == ConnectTypes::Button) return Vec3::back();
    if (c.type == ConnectTypes::Rotator) return Vec3::right();
    return Vec3::up();
  }
  void aimAtNode(const bs_Connection& c) { this->aimAt(c.node->transform().position(), viewOf(c), 2); }
  void link(const bs_Connection& from, const bs_Connection& to) {
    for (const bs_Connection* c : {&from, &to}) {
      aimAtNode(*c);
      this->t.step();
      this->tap("Use");
    }
    EXPECT_TRUE(to.isConnected(from));
  }

  // Seat to motor, motor to every axle, and the left axles, which face the other way, flipped.
  void wireDrive(const RollingCar& car) {
    link(*car.seat->connect, *car.motor->connect);
    for (bs_Bearing* axle : car.axles) {
      link(*car.motor->connect, *axle->connect);
      if (axle->transform().up().x < 0) {
        aimAtNode(*axle->connect);
        this->t.step();
        this->tap("SwitchRotation");
      }
    }
  }
};

}  // namespace gw::test
