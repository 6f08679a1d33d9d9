// A small car built by placement on the lift and set down by removing the lift: a chassis of
// cubes, four wheels on bearings, a motor and a seat, wired with the connect tool. Holding the
// seat control's forward button drives it forward on the real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/mechanisms/bs_bearing.h"
#include "game/mechanisms/bs_connection.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/ui_seat_controls.h"
#include "tests/game/mechanisms/mechanism_ui.h"
#include "tests/game/mechanisms/panel_driver.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

class CarTest : public LiftFixture {
 protected:
  struct Car {
    bs_Structure* chassis = nullptr;
    bs_Seat* seat = nullptr;
    bs_Motor* motor = nullptr;
    std::vector<bs_Bearing*> axles;
  };

  template <class T>
  static T* componentOf(const bs_Structure* block) {
    return block ? block->gameObject().getComponent<T>() : nullptr;
  }

  bs_Bearing* bearingOn(bs_Structure& block, Vec3 face) {
    hold("BlockBearing");
    aimAtFace(block.transform().position(), face);
    use();
    for (bs_Bearing* b : block.gameObject().getComponentsInChildren<bs_Bearing>())
      if (approximatelyEqual(b->transform().up(), face, 1e-3f)) return b;
    return nullptr;
  }

  Car build() {
    Car car;
    hold("BlockCube");
    turnLikeTheWorld();
    bs_Structure* back = cubeOnDeck(0.25f, -0.25f);
    bs_Structure* middle = cubeAgainst(back->transform().position(), Vec3::forward());
    bs_Structure* front = cubeAgainst(middle->transform().position(), Vec3::forward());
    car.chassis = middle;
    for (bs_Structure* carrier : {front, back})
      for (Vec3 side : {Vec3::right(), Vec3::left()}) car.axles.push_back(bearingOn(*carrier, side));
    hold("BlockWheel");
    for (bs_Bearing* axle : car.axles) {
      aimAtFace(axle->transform().parent()->position(), axle->transform().up());
      use();
    }
    hold("BlockSeat");
    turnLikeTheWorld();
    car.seat = componentOf<bs_Seat>(cubeAgainst(middle->transform().position(), Vec3::up()));
    hold("BlockMotor");
    turnLikeTheWorld();
    car.motor = componentOf<bs_Motor>(cubeAgainst(front->transform().position(), Vec3::up()));
    return car;
  }

  // With the connect tool, as the player wires it: seat to motor, motor to every axle, and the
  // left axles, which face the other way, flipped.
  void wire(const Car& car) {
    for (const bsToolData& entry : manager->cTools)
      if (entry.Type() == EquipmentTypes::ConnectTool) instantiate(*entry.ToolTemplates().front());
    ModeController::setMode(PlayerMode::ConnectTool);
    t.step();
    link(*car.seat->connect, *car.motor->connect);
    for (bs_Bearing* axle : car.axles) {
      link(*car.motor->connect, *axle->connect);
      if (axle->transform().up().x < 0) {
        aimAtNode(*axle->connect);
        t.step();
        tap("SwitchRotation");
      }
    }
  }
  void aimAtNode(const bs_Connection& c) { aimAt(c.node->transform().position(), Vec3::up(), 2); }
  void link(const bs_Connection& from, const bs_Connection& to) {
    for (const bs_Connection* c : {&from, &to}) {
      aimAtNode(*c);
      t.step();
      tap("Use");
    }
    EXPECT_TRUE(to.isConnected(from));
  }

  // The seat's panel as the seat shows it, on a 1920x1080 canvas.
  SeatControlsPanel seatControls(const Car& car) {
    SeatControlsPanel panel = buildSeatControlsPanel(panelCanvas(t).transform());
    panel.panel->setActive(true);
    panel.manager->CreateControls(car.seat);
    t.step();
    return panel;
  }
};

TEST_F(CarTest, HoldingTheForwardControlDrivesTheCarForward) {
  Car car = build();
  ASSERT_EQ(car.axles.size(), 4u);
  for (bs_Bearing* axle : car.axles) {
    ASSERT_NE(axle, nullptr);
    ASSERT_TRUE(axle->joint) << "a wheel hangs on every bearing";
  }
  ASSERT_NE(car.seat, nullptr);
  ASSERT_NE(car.motor, nullptr);
  aimAtDeck(-1.25f, -1.25f);
  remove();  // the lift goes and sets the car down
  t.stepSeconds(1);
  ASSERT_FALSE(car.chassis->group->_rb->isKinematic());

  wire(car);
  const Vec3 start = car.chassis->transform().position();
  const SeatControlsPanel panel = seatControls(car);
  ASSERT_EQ(panel.manager->controls().size(), 1u);
  GameObject& forward = PanelDriver::find(panel.manager->controls().front()->gameObject(), "Face/Plus");
  PanelDriver finger(t);
  finger.press(forward);
  t.stepSeconds(3);
  const Vec3 driven = car.chassis->transform().position() - start;
  EXPECT_GT(driven.z, 3) << "a wheel of radius 0.29 at 250 degrees a second rolls 1.27 a second";
  EXPECT_LT(std::fabs(driven.x), 0.3f);
  EXPECT_GT(dot(car.chassis->transform().up(), Vec3::up()), 0.95f) << "upright";

  finger.release(forward);
  const Vec3 released = car.chassis->transform().position();
  t.stepSeconds(2);
  EXPECT_GT(car.chassis->transform().position().z, released.z) << "it coasts on";
}

}  // namespace
}  // namespace gw::test
