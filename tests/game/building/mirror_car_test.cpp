// Half a car built with the mirror on: the other half, wheels and bearings turned the other
// way, comes by itself, and wired straight (no bearing flipped by hand) the car drives straight
// ahead on the real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/mirror_building.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/ui_seat_controls.h"
#include "tests/game/support/build_fixture.h"
#include "tests/game/support/mechanism_ui.h"
#include "tests/game/support/panel_driver.h"

namespace gw::test {
namespace {

class MirroredCar : public LiftFixture {
 protected:
  bs_Structure* chassis = nullptr;
  bs_Seat* seat = nullptr;
  bs_Motor* motor = nullptr;

  // The chassis runs along z on the plane; only the right side gets bearings and wheels.
  void buildRightHalf() {
    hold("BlockCube");
    turnLikeTheWorld();
    bs_Structure* back = cubeOnDeck(0.25f, -0.25f);
    aimAtFace(back->transform().position(), Vec3::up());
    t.step(2);
    tap("Mirror");
    ASSERT_EQ(manager->mirror.axis(), MirrorBuilding::Axis::X);
    chassis = cubeAgainst(back->transform().position(), Vec3::forward());
    bs_Structure* front = cubeAgainst(chassis->transform().position(), Vec3::forward());
    hold("BlockBearing");
    for (bs_Structure* carrier : {front, back}) {
      aimAtFace(carrier->transform().position(), Vec3::right());
      use();
    }
    hold("BlockWheel");
    for (bs_Structure* carrier : {front, back}) {
      aimAtFace(carrier->transform().position(), Vec3::right());
      use();
    }
    hold("BlockSeat");
    turnLikeTheWorld();
    seat = cubeAgainst(chassis->transform().position(), Vec3::up())->gameObject().getComponent<bs_Seat>();
    hold("BlockMotor");
    turnLikeTheWorld();
    motor = cubeAgainst(front->transform().position(), Vec3::up())->gameObject().getComponent<bs_Motor>();
  }

  void link(const bs_Connection& from, const bs_Connection& to) {
    for (const bs_Connection* c : {&from, &to}) {
      aimAt(c->node->transform().position(), Vec3::up(), 2);
      t.step();
      tap("Use");
    }
    EXPECT_TRUE(to.isConnected(from));
  }
};

TEST_F(MirroredCar, HalfACarBuiltWithTheMirrorGivesASymmetricCarThatDrivesStraight) {
  buildRightHalf();
  ASSERT_NE(seat, nullptr);
  ASSERT_NE(motor, nullptr);
  const std::vector<bs_Bearing*> axles = live<bs_Bearing>();
  ASSERT_EQ(axles.size(), 4u) << "the left bearings come with the right ones";
  int left = 0;
  for (const bs_Bearing* axle : axles) {
    ASSERT_TRUE(axle->joint) << "a wheel hangs on every bearing";
    const bool onTheLeft = axle->transform().up().x < -0.5f;
    left += onTheLeft ? 1 : 0;
    EXPECT_EQ(axle->inverse, onTheLeft) << "the mirrored bearings turn the other way";
  }
  EXPECT_EQ(left, 2);
  EXPECT_EQ(live<bs_Seat>().size(), 1u) << "the seat on the plane is placed once";
  EXPECT_EQ(blocks().size(), 3u + 4u + 2u);
  expectGroupInvariants();

  aimAtDeck(-1.25f, -1.25f);
  remove();  // the lift goes and sets the car down
  t.stepSeconds(1);
  ASSERT_FALSE(chassis->group->_rb->isKinematic());

  for (const bsToolData& entry : manager->cTools)
    if (entry.Type() == EquipmentTypes::ConnectTool) instantiate(*entry.ToolTemplates().front());
  ModeController::setMode(PlayerMode::ConnectTool);
  t.step();
  link(*seat->connect, *motor->connect);
  for (bs_Bearing* axle : axles) link(*motor->connect, *axle->connect);

  SeatControlsPanel panel = buildSeatControlsPanel(panelCanvas(t).transform());
  panel.panel->setActive(true);
  panel.manager->CreateControls(seat);
  t.step();
  ASSERT_EQ(panel.manager->controls().size(), 1u);
  const Vec3 start = chassis->transform().position();
  PanelDriver finger(t);
  finger.press(PanelDriver::find(panel.manager->controls().front()->gameObject(), "Face/Plus"));
  t.stepSeconds(3);
  const Vec3 driven = chassis->transform().position() - start;
  EXPECT_GT(driven.z, 3) << "all four wheels drive it forward";
  // As much sideways drift as the hand-wired car shows, a few degrees: the solver's, not the build's.
  EXPECT_LT(std::fabs(driven.x), 0.15f * driven.z) << "straight";
  EXPECT_GT(dot(chassis->transform().forward(), Vec3::forward()), 0.98f) << "still heading ahead";
  EXPECT_GT(dot(chassis->transform().up(), Vec3::up()), 0.95f) << "upright";
}

}  // namespace
}  // namespace gw::test
