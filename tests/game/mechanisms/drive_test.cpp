// Motors, rotators and toggle buttons from the catalogue handing control values to the
// bearings they feed, and the seat's control records following its outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/bs_toggle_button.h"
#include "tests/game/support/mechanism_fixture.h"

namespace gw::test {
namespace {

// Follows a control value from its source to the hinge: a drive takes the value, scales it by its
// power and hands it to the bearings it feeds, whose joints then run as a motor or a spring.
// Values are sent straight to the drive, or come from a toggle button linked to it, and the joints
// are read after stepping the world. The last test covers the seat, whose control records must
// stay matched to its outputs as links come and go.
class DriveTest : public MechanismFixture {
 protected:
  // n hinged one-cell arms on ground blocks, each bearing fed by `feeder` in order.
  std::vector<bs_Bearing*> armsFedBy(bs_Connection& feeder, int n) {
    std::vector<bs_Bearing*> bearings;
    for (int i = 0; i < n; ++i) {
      // Arms stand two units apart along x, at 0.25, 2.25, 4.25 and so on, which leaves a gap
      // between neighbouring one-cell blocks.
      bs_Bearing& bearing = mountBearing(groundBlock({0.25f + 2.0f * static_cast<float>(i), 0.25f, 3.25f}), Vec3::up());
      buildOn(bearing);
      // Linked in loop order, so index i in the result is also the order in which the feeder got
      // its outputs.
      feeder.Connect(*bearing.connect);
      bearings.push_back(&bearing);
    }
    return bearings;
  }

  // Goes by message name to the block's object, so the test needs no knowledge of which component
  // handles it.
  static void send(Component& block, float value) { block.gameObject().sendMessage("ApplyInput", value); }
};

TEST_F(DriveTest, TheFirstInitialisationTypesTheConnectionAndSetsPowerOnce) {
  bs_Motor& motor = fromCatalogue<bs_Motor>("BlockMotor");
  bs_Rotator& rotator = fromCatalogue<bs_Rotator>("BlockRotator");
  for (bs_Drive* drive : std::vector<bs_Drive*>{&motor, &rotator}) {
    ASSERT_TRUE(drive->connect);
    // Initialising must give the block a single connection, since links made on a duplicate would
    // be missed by the drive.
    EXPECT_EQ(drive->gameObject().getComponents<bs_Connection>().size(), 1u);
    EXPECT_EQ(drive->connect->inputTypes, std::vector{ConnectTypes::Seat});
    EXPECT_EQ(drive->connect->outputTypes, std::vector{ConnectTypes::Bearing});
    EXPECT_FLOAT_EQ(drive->powerMul, 0.5f);
    // Differs from the default, so a second "Init" that set the power again would show up as 0.5.
    drive->powerMul = 0.8f;
    drive->gameObject().sendMessage("Init");  // a rebuild's broadcast after the settings are restored
    EXPECT_FLOAT_EQ(drive->powerMul, 0.8f);
  }
  EXPECT_EQ(motor.connect->type, ConnectTypes::Motor);
  EXPECT_EQ(rotator.connect->type, ConnectTypes::Rotator);
  EXPECT_FLOAT_EQ(rotator.angle, 90);
  EXPECT_FALSE(rotator.loop);
}

TEST_F(DriveTest, AMotorTurnsEveryBearingItFeedsAtPowerTimesFiveHundred) {
  bs_Motor& motor = fromCatalogue<bs_Motor>("BlockMotor");
  const std::vector<bs_Bearing*> bearings = armsFedBy(*motor.connect, 3);
  bearings[1]->SetInverse(true);
  send(motor, 1);
  t.step();
  // Input 1 times power 0.5 times 500 gives 250; the inverted middle bearing gets the same speed
  // with its sign turned.
  const float expected[] = {250, -250, 250};
  for (std::size_t i = 0; i < bearings.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(bearings[i]->loop);
    EXPECT_FLOAT_EQ(bearings[i]->power, 0.5f);
    EXPECT_TRUE(jointOf(*bearings[i]).useMotor());
    EXPECT_FALSE(jointOf(*bearings[i]).useSpring());
    EXPECT_FLOAT_EQ(jointOf(*bearings[i]).motor().targetVelocity, expected[i]);
  }
}

TEST_F(DriveTest, ANewPowerReachesTheBearingsOnlyWithTheNextValue) {
  bs_Motor& motor = fromCatalogue<bs_Motor>("BlockMotor");
  bs_Bearing& bearing = *armsFedBy(*motor.connect, 1).front();
  send(motor, -1);
  motor.powerMul = 1;  // the window moved while the control is held
  t.step();
  // Still -1 * 0.5 * 500: the bearing keeps what it was last handed, and the new power counts only
  // from the next send, giving -500.
  EXPECT_FLOAT_EQ(jointOf(bearing).motor().targetVelocity, -250);
  send(motor, -1);
  t.step();
  EXPECT_FLOAT_EQ(jointOf(bearing).motor().targetVelocity, -500);
}

TEST_F(DriveTest, ARotatorSwingsItsBearingsToHalfItsAngleOrTurnsThemWhenItLoops) {
  bs_Rotator& rotator = fromCatalogue<bs_Rotator>("BlockRotator");
  const std::vector<bs_Bearing*> bearings = armsFedBy(*rotator.connect, 2);
  // Half of 360 at full input gives the target of 180. The swing gets four seconds because the end
  // position is what is checked.
  rotator.angle = 360;
  send(rotator, 1);
  t.stepSeconds(4);
  for (const bs_Bearing* b : bearings) {
    EXPECT_FALSE(b->loop);
    EXPECT_FLOAT_EQ(b->targetangle, 180);
    EXPECT_TRUE(jointOf(*b).useSpring());
    EXPECT_FLOAT_EQ(jointOf(*b).spring().targetPosition, 180);
  }

  rotator.loop = true;  // the angle stays as it was, but is not handed on
  send(rotator, 1);
  t.step();
  // The same bearings must change over from spring to motor, at 1 * 0.5 * 500 = 250.
  for (const bs_Bearing* b : bearings) {
    EXPECT_TRUE(b->loop);
    EXPECT_TRUE(jointOf(*b).useMotor());
    EXPECT_FLOAT_EQ(jointOf(*b).motor().targetVelocity, 250) << "as under a motor of the same power";
  }
}

TEST_F(DriveTest, AToggleButtonHoldsItsRotatorsBearingsAtHalfTheAngleWhileOn) {
  bs_ToggleButton& button = fromCatalogue<bs_ToggleButton>("BlockToggle");
  bs_Rotator& rotator = fromCatalogue<bs_Rotator>("BlockRotator", {0, 0, 1});
  // Makes the chain button, rotator, bearing; the button never touches the bearing directly.
  ASSERT_TRUE(button.connect->TryConnect(*rotator.connect));
  bs_Bearing& bearing = *armsFedBy(*rotator.connect, 1).front();
  ASSERT_TRUE(button.state1 && button.state2);
  // state1 is the look when off and state2 the look when on; exactly one of them is active at each
  // check.
  EXPECT_TRUE(button.state1->activeSelf());
  EXPECT_FALSE(button.state2->activeSelf());

  button.SwitchState();
  EXPECT_TRUE(button._enabled);
  EXPECT_FALSE(button.state1->activeSelf());
  EXPECT_TRUE(button.state2->activeSelf());
  t.stepSeconds(2);
  // The rotator still has its default angle of 90, so on means 45, and switching off brings the
  // target back to 0.
  EXPECT_FLOAT_EQ(bearing.targetangle, 45);

  button.SwitchState();
  EXPECT_FALSE(button._enabled);
  EXPECT_TRUE(button.state1->activeSelf());
  EXPECT_FALSE(button.state2->activeSelf());
  t.stepSeconds(2);
  EXPECT_FLOAT_EQ(bearing.targetangle, 0);
}

TEST_F(DriveTest, TheSeatKeepsOneRecordPerOutputInOutputOrder) {
  bs_Seat& seat = fromCatalogue<bs_Seat>("BlockSeat");
  EXPECT_EQ(seat.connect->type, ConnectTypes::Seat);
  EXPECT_TRUE(seat.connect->inputTypes.empty());
  EXPECT_EQ(seat.connect->outputTypes, (std::vector{ConnectTypes::Motor, ConnectTypes::Rotator}));
  bs_Motor& first = fromCatalogue<bs_Motor>("BlockMotor", {1, 0, 0});
  bs_Rotator& rotator = fromCatalogue<bs_Rotator>("BlockRotator", {2, 0, 0});
  bs_Motor& second = fromCatalogue<bs_Motor>("BlockMotor", {3, 0, 0});
  for (bs_Drive* d : std::vector<bs_Drive*>{&first, &rotator, &second})
    ASSERT_TRUE(seat.connect->TryConnect(*d->connect));
  ASSERT_EQ(seat.controls.size(), 3u);
  const char* labels[] = {"left", "steer", "right"};
  // Labels tie each record to its output, so the checks below show which record was removed and
  // not just how many are left.
  for (int i = 0; i < 3; ++i) seat.controls[static_cast<std::size_t>(i)].description = labels[i];

  // Removes the middle record, asked for from the rotator's side. Dropping the last record instead
  // would leave "left" and "steer".
  ASSERT_FALSE(rotator.connect->TryConnect(*seat.connect)) << "picking the pair again unlinks it";
  ASSERT_EQ(seat.controls.size(), 2u);
  EXPECT_EQ(seat.controls[0].description, "left");
  EXPECT_EQ(seat.controls[1].description, "right");

  // Destroying a linked block has to break its links too, taking away the record at index 0 and
  // moving "right" down into its place.
  destroy(&first.gameObject());  // the block is removed
  t.step();
  ASSERT_EQ(seat.controls.size(), 1u);
  EXPECT_EQ(seat.controls[0].description, "right");
  EXPECT_EQ(seat.connect->outputs.size(), 1u);

  // Indices past the end or below zero must be ignored and leave the remaining record alone.
  seat.OnConnBreak(5);  // an index it does not have
  seat.OnConnBreak(-1);
  EXPECT_EQ(seat.controls.size(), 1u);
}

}  // namespace
}  // namespace gw::test
