// The block-list vehicle through its scene and a real physics run: F turns its motors into
// driven wheels, G puts a button over each motor whose click reverses it.
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/prototypes/block_info.h"
#include "game/prototypes/car.h"
#include "game/prototypes/force.h"
#include "game/prototypes/inf_block.h"
#include "game/prototypes/ui_motor.h"
#include "game/prototypes/vehicle_scene.h"
#include "tests/game/prototypes/prototype_fixture.h"

namespace gw::test {
namespace {

class VehiclePrototype : public PrototypeFixture {
 protected:
  void SetUp() override { load(kProtoVehicleScene); }

  // Gathered afresh on each call from the whole scene, so a second hinge on one motor would raise
  // the count.
  std::vector<HingeJoint*> wheels() {
    std::vector<HingeJoint*> joints;
    for (GameObject* root : t.world().activeScene().rootObjects())
      for (HingeJoint* joint : root->getComponentsInChildren<HingeJoint>()) joints.push_back(joint);
    return joints;
  }

  // The first Rigidbody found from the Car's object downward counts as the vehicle's body; the
  // scene must hold a Car with one.
  Rigidbody& vehicleBody() {
    Car* car = find<Car>();
    return *car->gameObject().getComponentInChildren<Rigidbody>();
  }
};

TEST_F(VehiclePrototype, FDrivesEveryMotorAsAWheelAndGReversesTheOneWhoseButtonIsClicked) {
  // The body has to start kinematic, or the check after F would prove nothing.
  ASSERT_TRUE(vehicleBody().isKinematic());
  LogCapture log;
  tapKey(KeyCode::F);
  EXPECT_TRUE(log.contains("oki"));
  EXPECT_FALSE(vehicleBody().isKinematic());
  ASSERT_EQ(wheels().size(), static_cast<std::size_t>(vehicle_scene::kMotorCount));
  // The motors need simulated time to spin up before their velocity is compared, within 40 of the
  // target.
  t.stepSeconds(1.5f);
  for (HingeJoint* wheel : wheels()) {
    EXPECT_EQ(wheel->connectedBody(), &vehicleBody());
    EXPECT_NEAR(wheel->velocity(), Car::kWheelTargetVelocity, 40) << wheel->gameObject().name();
  }

  tapKey(KeyCode::F);
  EXPECT_EQ(wheels().size(), static_cast<std::size_t>(vehicle_scene::kMotorCount)) << "no second hinge per motor";

  tapKey(KeyCode::G);
  UI_Motor& buttons = *find<UI_Motor>();
  ASSERT_EQ(buttons.buttons_motor_ui.size(), static_cast<std::size_t>(vehicle_scene::kMotorCount));
  // Both lists run in parallel: button i belongs to motor i.
  for (std::size_t i = 0; i < buttons.MotorList.size(); ++i)
    EXPECT_TRUE(buttons.buttons_motor_ui[i]->getComponent<RectTransform>()->screenBounds().contains(
        screenPointOf(buttons.MotorList[i]->transform().position())))
        << "button " << i << " sits over its motor";
  // Buttons of motors close on screen overlap: the click goes to the topmost one.
  const Vec2 at = buttons.buttons_motor_ui[0]->getComponent<RectTransform>()->screenBounds().center();
  // The raycast runs before the click to learn which motor will turn, as aiming at button 0 may
  // hit another one. The hit can be an object below the button, hence the ancestry test.
  HingeJoint* reversed = nullptr;
  for (std::size_t i = 0; i < buttons.MotorList.size(); ++i)
    if (UiSystem::find()->raycast(at)->transform().isChildOf(buttons.buttons_motor_ui[i]->transform()))
      reversed = buttons.MotorList[i]->getComponent<HingeJoint>();
  ASSERT_NE(reversed, nullptr);
  // Emptied so that the message checked next can only come from this click.
  log.clear();
  clickAt(at);
  EXPECT_TRUE(log.contains("2000 -400"));
  t.stepSeconds(1.5f);
  EXPECT_NEAR(reversed->velocity(), -Car::kWheelTargetVelocity, 40);
  for (HingeJoint* wheel : wheels()) {
    // The other wheels are held only to their direction, not to the target speed.
    if (wheel != reversed) {
      EXPECT_GT(wheel->velocity(), 0) << "the others keep their way";
    }
  }

  // Called directly instead of through the button: a second call flips the sign again, from about
  // -kWheelTargetVelocity back to the positive value.
  reversed->gameObject().getComponent<BlockInfo>()->UpDateWheel();
  t.stepSeconds(1.5f);
  EXPECT_NEAR(reversed->velocity(), Car::kWheelTargetVelocity, 40) << "reversed twice turns as before";

  // G toggles: this press must empty the list, and the next one fills it from scratch.
  tapKey(KeyCode::G);
  EXPECT_TRUE(buttons.buttons_motor_ui.empty());
  tapKey(KeyCode::G);
  EXPECT_EQ(buttons.buttons_motor_ui.size(), static_cast<std::size_t>(vehicle_scene::kMotorCount))
      << "showing again gives one button per motor, not a second set";
}

TEST_F(VehiclePrototype, AVehicleWithoutMotorsOnlyTurnsDynamic) {
  GameObject& root = find<Car>()->gameObject();
  // Retagged before F is pressed, so the same scene stands in for a vehicle that has no motors.
  for (BlockInfo* info : root.getComponentsInChildren<BlockInfo>())
    if (info->vid == VidBlock::Motor) info->vid = VidBlock::Block;
  tapKey(KeyCode::F);
  EXPECT_FALSE(vehicleBody().isKinematic());
  EXPECT_TRUE(wheels().empty());
}

TEST_F(VehiclePrototype, AMotorWithNoMountBodyStaysABlock) {
  BlockInfo* motor = nullptr;
  // The !motor test keeps the first motor only; the rest stay intact and must still become wheels.
  for (BlockInfo* info : find<Car>()->gameObject().getComponentsInChildren<BlockInfo>())
    if (info->vid == VidBlock::Motor && !motor) motor = info;
  motor->Connecter = nullptr;
  LogCapture log;
  tapKey(KeyCode::F);
  EXPECT_EQ(motor->gameObject().getComponent<HingeJoint>(), nullptr);
  // One motor lacks its mount, so exactly one warning is due and one hinge fewer than kMotorCount.
  EXPECT_EQ(log.count(LogLevel::Warning), 1u);
  EXPECT_EQ(wheels().size(), static_cast<std::size_t>(vehicle_scene::kMotorCount - 1));
}

TEST_F(VehiclePrototype, TheThrusterIsPushedAlongItsAxesAndLiftedWithSpace) {
  GameObject& thruster = find<Force>()->gameObject();
  const Vec3 start = thruster.transform().position();
  // Held down for the whole second, because the push has to add up to more than 0.5 units of
  // travel.
  raw().pressKey(KeyCode::W);
  t.stepSeconds(1);
  raw().releaseKey(KeyCode::W);
  EXPECT_GT(thruster.transform().position().z, start.z + 0.5f) << "W pushes it forward";
  raw().pressKey(KeyCode::Space);
  t.stepSeconds(1);
  EXPECT_GT(thruster.transform().position().y, start.y + 0.5f) << "Space lifts it";
}

// A connection point lists which points of another block it joins; each point looked at is logged.
TEST(InfBlockPoints, AConnectionMatchesOnlyAPointItsCellLists) {
  InfBlock info;
  // Cell {0,0,0} appears twice, in the first and third entries, to show that the search goes on
  // past the first entry for a cell.
  info.PointList = {{{0, 0, 0}, {{1, 0, 0}, {0, 1, 0}}}, {{1, 0, 0}, {{2, 0, 0}}}, {{0, 0, 0}, {{0, 0, 5}}}};
  LogCapture log;
  // {1,0,0} is looked at and logged, then {0,1,0} matches, which makes the two log entries.
  EXPECT_TRUE(info.BlockConnected({0, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(log.entries().size(), 2u) << "it stops at the first match";
  EXPECT_TRUE(info.BlockConnected({0, 0, 0}, {0, 0, 5})) << "every entry of the cell counts";
  // {0,1,0} is listed, but under {0,0,0}; cell {1,0,0} lists only {2,0,0}. In the next check
  // {2,0,0} is listed too, but {3,3,3} has no entry.
  EXPECT_FALSE(info.BlockConnected({1, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(info.BlockConnected({3, 3, 3}, {2, 0, 0}));
}

}  // namespace
}  // namespace gw::test
