// A small car built by placement on the lift and set down by removing the lift: a chassis of
// cubes, four wheels on bearings, a motor and a seat, wired with the connect tool. Holding the
// seat control's forward button drives it forward on the real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/ui_seat_controls.h"
#include "tests/game/support/car_building.h"
#include "tests/game/support/mechanism_ui.h"
#include "tests/game/support/panel_driver.h"

namespace gw::test {
namespace {

class CarTest : public CarBuilding<LiftFixture> {
 protected:
  // The seat's panel as the seat shows it, on a 1920x1080 canvas.
  SeatControlsPanel seatControls(const RollingCar& car) {
    SeatControlsPanel panel = buildSeatControlsPanel(panelCanvas(t).transform());
    panel.panel->setActive(true);
    panel.manager->CreateControls(car.seat);
    t.step();
    return panel;
  }
};

TEST_F(CarTest, HoldingTheForwardControlDrivesTheCarForward) {
  const RollingCar car = buildRollingCar();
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
  ASSERT_FALSE(car.middle->group->_rb->isKinematic());

  takeTheConnectTool();
  wireDrive(car);
  const Vec3 start = car.middle->transform().position();
  const SeatControlsPanel panel = seatControls(car);
  ASSERT_EQ(panel.manager->controls().size(), 1u);
  GameObject& forward = PanelDriver::find(panel.manager->controls().front()->gameObject(), "Face/Plus");
  PanelDriver finger(t);
  finger.press(forward);
  t.stepSeconds(3);
  const Vec3 driven = car.middle->transform().position() - start;
  EXPECT_GT(driven.z, 3) << "a wheel of radius 0.29 at 250 degrees a second rolls 1.27 a second";
  EXPECT_LT(std::fabs(driven.x), 0.3f);
  EXPECT_GT(dot(car.middle->transform().up(), Vec3::up()), 0.95f) << "upright";

  finger.release(forward);
  const Vec3 released = car.middle->transform().position();
  t.stepSeconds(2);
  EXPECT_GT(car.middle->transform().position().z, released.z) << "it coasts on";
}

}  // namespace
}  // namespace gw::test
