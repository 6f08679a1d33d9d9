// A small car built by placement on the lift and set down by removing the lift: a chassis of
// cubes, four wheels on bearings, a motor and a seat, wired with the connect tool. Holding the
// seat control's forward button drives it forward on the real physics; taking a chassis block
// out and undoing that brings back the same car.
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

  // Built, set down on the ground by taking the lift away, and wired.
  RollingCar carOnTheGround() {
    const RollingCar car = buildRollingCar();
    aimAtDeck(-1.25f, -1.25f);
    remove();
    t.stepSeconds(1);
    takeTheConnectTool();
    wireDrive(car);
    t.stepSeconds(1);
    return car;
  }

  // The seat's forward control held for a while; how far the chassis went.
  Vec3 driveForward(const RollingCar& car, float seconds) {
    const Vec3 start = car.front->transform().position();
    const SeatControlsPanel panel = seatControls(car);
    GameObject& forward = PanelDriver::find(panel.manager->controls().front()->gameObject(), "Face/Plus");
    PanelDriver finger(t);
    finger.press(forward);
    t.stepSeconds(seconds);
    finger.release(forward);
    return car.front->transform().position() - start;
  }

  // A wheel's group as the chassis group it hangs from sees it: where its pivot is, how it is
  // turned, and the axle's direction in the wheel's own axes (which spinning leaves alone).
  struct Hang {
    Vec3 pivot;
    Quat rotation;
    Vec3 axle;
  };
  static std::vector<Hang> wheelsOf(const RollingCar& car) {
    std::vector<Hang> hangs;
    for (const bs_Bearing* axle : car.axles) {
      const bs_Group* chassis = axle->group();
      const bs_Group* wheel = axle->attached ? axle->attached->group() : nullptr;
      if (!chassis || !wheel || !axle->joint) {
        ADD_FAILURE() << "an axle lost its wheel";
        return hangs;
      }
      const Transform& c = chassis->transform();
      const Transform& w = wheel->transform();
      hangs.push_back({c.inverseTransformPoint(w.position()), c.rotation().inverse() * w.rotation(),
                       w.inverseTransformDirection(axle->transform().up())});
    }
    return hangs;
  }

  // The chassis blocks in the front block's group, relative to the front block.
  static std::vector<Vec3> chassisOf(const RollingCar& car) {
    std::vector<Vec3> cells;
    const Transform& front = car.front->transform();
    for (const bs_Structure* block : {car.back, car.front, car.seat->gameObject().getComponent<bs_Structure>(),
                                      car.motor->gameObject().getComponent<bs_Structure>()}) {
      EXPECT_EQ(block->group.get(), car.front->group.get()) << block->gameObject().name() << " is not on the chassis";
      cells.push_back(front.inverseTransformPoint(block->transform().position()));
    }
    return cells;
  }

  static constexpr float kPivotSlack = 0.003f;  // metres
  static constexpr float kTurnSlack = 0.3f;     // degrees

  static void expectChassisAsBefore(const std::vector<Vec3>& before, const std::vector<Vec3>& now) {
    ASSERT_EQ(now.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_LT(distance(now[i], before[i]), 1e-3f) << "chassis block " << i << " is out of place";
  }

  static void expectWheelsAsBefore(const std::vector<Hang>& before, const std::vector<Hang>& now, bool spun) {
    ASSERT_EQ(now.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_LT(distance(now[i].pivot, before[i].pivot), kPivotSlack) << "wheel " << i << " is off its axle";
      EXPECT_LT(angle(now[i].axle, before[i].axle), kTurnSlack) << "wheel " << i << " leans on its axle";
      if (!spun) {
        EXPECT_LT(angle(now[i].rotation, before[i].rotation), kTurnSlack) << "wheel " << i << " turned";
      }
    }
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

// Taking out the middle block cuts the chassis in three; the pieces fall and roll apart, and
// undo must bring every wheel back to where it hung, not pin it wherever it came to lie.
TEST_F(CarTest, UndoingTheRemovalOfAChassisBlockBringsTheWholeCarBack) {
  const RollingCar car = carOnTheGround();
  const std::vector<Hang> wheels = wheelsOf(car);
  const std::vector<Vec3> chassis = chassisOf(car);
  const Vec3 middle = car.front->transform().inverseTransformPoint(car.middle->transform().position());

  hold("BlockCube");
  aimAtFace(car.middle->transform().position(), Vec3::right());
  remove();
  t.stepSeconds(3);  // the front piece, its motor on top of its axle, tips over slowly at first
  ASSERT_NE(car.back->group.get(), car.front->group.get()) << "the chassis did not fall apart";
  ASSERT_GT(distance(car.front->transform().inverseTransformPoint(car.back->transform().position()), chassis[0]), 0.01f)
      << "the pieces did not move apart: nothing to bring back";

  tap("Undo");
  t.step();
  expectGroupInvariants();
  expectChassisAsBefore(chassis, chassisOf(car));
  EXPECT_NE(blockAt(car.front->transform().transformPoint(middle)), nullptr) << "the middle block is not back";
  expectWheelsAsBefore(wheels, wheelsOf(car), false);

  const Vec3 driven = driveForward(car, 2);
  EXPECT_GT(driven.z, 1.5f) << "a wheel of radius 0.29 at 250 degrees a second rolls 1.27 a second";
  EXPECT_LT(std::fabs(driven.x), 0.15f) << "it drives straight";
  expectWheelsAsBefore(wheels, wheelsOf(car), true);
}

// Redone, the removal cuts the car again; undone once more, the car is whole as at first.
TEST_F(CarTest, RedoAndUndoAgainOfAChassisRemovalGiveTheSameCar) {
  const RollingCar car = carOnTheGround();
  const std::vector<Hang> wheels = wheelsOf(car);
  const std::vector<Vec3> chassis = chassisOf(car);

  hold("BlockCube");
  aimAtFace(car.middle->transform().position(), Vec3::right());
  remove();
  t.stepSeconds(2);
  tap("Undo");
  t.stepSeconds(1);
  tap("Redo");
  t.step();
  ASSERT_NE(car.back->group.get(), car.front->group.get()) << "redo did not take the block out again";
  t.stepSeconds(2);
  tap("Undo");
  t.step();
  expectGroupInvariants();
  expectChassisAsBefore(chassis, chassisOf(car));
  expectWheelsAsBefore(wheels, wheelsOf(car), false);
}

// On the lift the cut lets the front of the car fall off and every wheel go free, while the back
// stays frozen on the deck; undo puts the car back on the back, frozen on the lift as it stood.
TEST_F(CarTest, UndoingACutOnTheLiftPutsTheCarBackFrozenOnIt) {
  const RollingCar car = buildRollingCar();
  const std::vector<Hang> wheels = wheelsOf(car);
  const std::vector<Vec3> chassis = chassisOf(car);

  hold("BlockCube");
  aimAtFace(car.middle->transform().position(), Vec3::right());
  remove();
  t.stepSeconds(2);
  ASSERT_FALSE(car.front->group->_rb->isKinematic()) << "the front did not fall off";

  tap("Undo");
  t.step();
  expectGroupInvariants();
  expectChassisAsBefore(chassis, chassisOf(car));
  expectWheelsAsBefore(wheels, wheelsOf(car), false);
  EXPECT_EQ(groups().size(), 5u) << "the chassis and four wheels";
  for (const bs_Group* g : groups()) {
    EXPECT_TRUE(g->_rb->isKinematic()) << g->gameObject().name() << " is not frozen";
    EXPECT_EQ(g->transform().parent(), &container->transform()) << g->gameObject().name() << " is off the lift";
  }
}

}  // namespace
}  // namespace gw::test
