// The player as it is reached through the virtual input in the building scene: walking,
// jumping, looking, seats and toggle buttons under the crosshair, the lift controls, and the
// two on-screen button actions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/build_settings.h"
#include "engine/platform/log.h"
#include "engine/scene/execution_order.h"
#include "tests/game/support/player_fixture.h"

namespace gw::test {
namespace {

// Drops the vertical part, so a body that is falling fast can still be checked for having no
// sideways speed.
Vec3 horizontal(Vec3 v) { return {v.x, 0, v.z}; }

// Records the player's velocity in every fixed step, before or after the player's own step.
template <int Order>
class VelocityProbe : public Component {
 public:
  // Keeps a pointer to the body and reads it again in each fixed step, so the body must outlive
  // the probe.
  explicit VelocityProbe(const Rigidbody& body) : body_(&body) {}
  // One entry per fixed step, in order, so the same index in two probes on one player refers to
  // the same step.
  std::vector<Vec3> seen;

 protected:
  void fixedUpdate() override { seen.push_back(body_->velocity()); }

 private:
  const Rigidbody* body_;
};
using BeforePlayer = VelocityProbe<-100>;
using AfterPlayer = VelocityProbe<100>;

// Counts activation changes rather than the current state, which reveals a flicker that a check of
// activeSelf() at the end would miss.
class ActivationCounter : public Component {
 public:
  int shown = 0;
  int hidden = 0;

 protected:
  void onEnable() override { ++shown; }
  void onDisable() override { ++hidden; }
};

class PlayerControllerTest : public PlayerFixture {
 protected:
  // Calls the base setup by name because this static function hides it. The template argument of
  // VelocityProbe only makes two distinct types; these registrations are what place one probe
  // before the player's step and the other after it.
  static void SetUpTestSuite() {
    BuildFixture::SetUpTestSuite();
    setExecutionOrder<BeforePlayer>(-100);
    setExecutionOrder<AfterPlayer>(100);
  }

  // Lifted into the air, out of reach of the ground probe, for one frame to notice.
  void putInTheAir(float height, Vec3 velocity = {}) {
    // Sets x and z to 0 as well, discarding any distance walked. The given velocity replaces the
    // old one, so with the default the fall starts from rest.
    rig.player->transform().setPosition({0, height, 0});
    rig.body->setVelocity(velocity);
    t.step();
  }

  // Uses the local rotation, which leaves out the player's yaw. Comparing directions instead of
  // Euler angles also avoids a mismatch between equal angles such as -80 and 280.
  Vec3 pitchedForward() const { return rig.cameraNode->localRotation() * Vec3::forward(); }
};

TEST_F(PlayerControllerTest, ReleasedStickOnTheGroundDampsHorizontalSpeedEachStepAndLeavesVerticalAlone) {
  auto& before = *rig.player->addComponent<BeforePlayer>(*rig.body);
  auto& after = *rig.player->addComponent<AfterPlayer>(*rig.body);
  rig.body->setVelocity({4, 1, -2});
  t.step(3);

  ASSERT_EQ(before.seen.size(), 3u);
  ASSERT_EQ(after.seen.size(), 3u);
  EXPECT_NEAR(before.seen[0].x, 4, 1e-4f);  // the first step sees the velocity as set
  // Compares the two sides of the same step, not one step with the next, so whatever physics does
  // to the velocity between steps does not matter. In the first step x goes from 4 to 2.8 and z
  // from -2 to -1.4, while y stays as it was.
  for (std::size_t i = 0; i < before.seen.size(); ++i) {
    EXPECT_NEAR(after.seen[i].x, 0.7f * before.seen[i].x, 1e-4f) << "step " << i;
    EXPECT_NEAR(after.seen[i].z, 0.7f * before.seen[i].z, 1e-4f) << "step " << i;
    EXPECT_NEAR(after.seen[i].y, before.seen[i].y, 1e-4f) << "step " << i;
  }
}

TEST_F(PlayerControllerTest, JumpsOnlyFromTheGround) {
  tap("Jump");
  EXPECT_GT(rig.body->velocity().y, 4) << "a grounded jump";

  t.step(200);  // landed and settled again
  putInTheAir(10);
  // Taken after one step of falling, so it is already downward. Gravity alone makes the next
  // reading lower still, whereas a jump would raise it.
  const float falling = rig.body->velocity().y;
  tap("Jump");
  EXPECT_LT(rig.body->velocity().y, falling) << "no jump in the air";
}

TEST_F(PlayerControllerTest, WalksForwardOnTheGroundButGetsNoPushWhileFallingFasterThanTheLimit) {
  feed->setAxis("MoveV", 1);
  t.step(10);
  EXPECT_GT(rig.player->transform().position().z, 0.05f);
  EXPECT_GT(rig.body->velocity().z, 0.5f);

  // MoveV is still held at 1 here, and the new velocity wipes out the speed gained by walking. Any
  // horizontal speed seen afterwards would therefore come from a push in the air.
  putInTheAir(60, {0, -5, 0});
  t.step(10);
  EXPECT_LT(horizontal(rig.body->velocity()).length(), 1e-3f);
}

TEST_F(PlayerControllerTest, TurnsWithTheYawAxisAndKeepsThePitchWithinEightyDegrees) {
  feed->setAxis("CamY", 2);
  // An axis value of 2 over 10 steps adds up to 20 degrees of yaw.
  t.step(10);
  feed->setAxis("CamY", 0);
  EXPECT_NEAR(rig.player->transform().eulerAngles().y, 20, 1e-3f);

  feed->setAxis("CamX", 10);
  // Asks for 200 degrees of pitch, far past the limit of 80. Positive CamX looks up, which is a
  // negative angle about x. The opposite input below starts from -80 and would reach 120 without
  // the limit.
  t.step(20);
  EXPECT_NEAR(distance(pitchedForward(), Quat::euler(-80, 0, 0) * Vec3::forward()), 0, 1e-4f) << "looking up";
  feed->setAxis("CamX", -10);
  t.step(20);
  EXPECT_NEAR(distance(pitchedForward(), Quat::euler(80, 0, 0) * Vec3::forward()), 0, 1e-4f) << "looking down";
}

TEST_F(PlayerControllerTest, SitsDownAtASeatAndStandsUpWithThePitchTakenWhileSeated) {
  auto& seat = blockAhead<StandInSeat>(3);
  // Saved before sitting down, because the view has to return to exactly this position on standing
  // up.
  const Vec3 eyeHeight = rig.cameraNode->localPosition();
  tap("Use");
  ASSERT_TRUE(seated());
  EXPECT_EQ(seat.entered, 1);
  EXPECT_EQ(rig.controller->seatlink.get(), &seat);
  EXPECT_TRUE(rig.seatCamera->enabled());

  feed->setAxis("CamX", -3);
  t.step(10);  // pitch 30 down, gathered while the seat camera has the view
  feed->setAxis("CamX", 0);
  EXPECT_NE(rig.cameraNode->localPosition(), eyeHeight) << "the seat camera moved the view";

  tap("Use");
  EXPECT_FALSE(seated());
  EXPECT_EQ(seat.exited, 1);
  EXPECT_EQ(rig.controller->seatlink.get(), nullptr);
  EXPECT_FALSE(rig.seatCamera->enabled());
  EXPECT_EQ(rig.cameraNode->localPosition(), eyeHeight);
  EXPECT_NEAR(distance(pitchedForward(), Quat::euler(30, 0, 0) * Vec3::forward()), 0, 1e-4f);
}

TEST_F(PlayerControllerTest, ASeatBeyondTheLookRangeIsNotUsed) {
  auto& seat = blockAhead<StandInSeat>(PlayerController::kLookRange + 2, 2);
  tap("Use");
  EXPECT_EQ(seat.entered, 0);
  EXPECT_FALSE(seated());
}

TEST_F(PlayerControllerTest, ASeatThatRefusesLeavesThePlayerWalkingAndFreeToTryAgain) {
  auto& seat = blockAhead<StandInSeat>(3);
  // The refusal stays in force for both presses; entered counts refused attempts too, hence 2
  // after the second one.
  seat.accepts = false;
  tap("Use");
  EXPECT_FALSE(seated());
  EXPECT_EQ(rig.controller->seatlink.get(), nullptr);
  EXPECT_FALSE(rig.seatCamera->enabled());

  tap("Use");
  EXPECT_EQ(seat.entered, 2);
  feed->setAxis("MoveV", 1);
  t.step(10);
  EXPECT_GT(rig.player->transform().position().z, 0.05f);
}

TEST_F(PlayerControllerTest, UseFlipsAToggleButtonOnlyWhileWalking) {
  struct Case {
    PlayerMode mode;
    int flips;
  };
  auto& button = blockAhead<StandInToggleButton>(3);
  int expected = 0;
  // The same button serves all modes, so expected is a running total: 1 after Normal, and still 1
  // after each of the other modes.
  for (const Case c : {Case{PlayerMode::Normal, 1}, Case{PlayerMode::BuildTool, 0}, Case{PlayerMode::ConnectTool, 0},
                       Case{PlayerMode::LiftPlace, 0}}) {
    ModeController::setMode(c.mode);
    tap("Use");
    expected += c.flips;
    EXPECT_EQ(button.flips, expected) << "mode " << static_cast<int>(c.mode);
  }
}

TEST_F(PlayerControllerTest, ShowsTheLiftControlsOnlyWhileLookingAtTheLiftsSensor) {
  struct Case {
    const char* what;
    const char* tag;
    int layer;
    bool shown;
  };
  // Each case that must stay hidden differs from the first in one thing only, the tag or the
  // layer, which shows that both are required.
  for (const Case c :
       {Case{"the lift's sensor", "lift", GlobalConstants::liftSensorLayerIndex, true},
        Case{"something else on the sensor layer", "Untagged", GlobalConstants::liftSensorLayerIndex, false},
        Case{"a lift collider on the build layer", "lift", GlobalConstants::buildLayerIndex, false}}) {
    GameObject& aimed = objectAhead(4, 1, c.layer);
    aimed.transform().getChild(0)->gameObject().setTag(c.tag);
    t.step(3);
    EXPECT_EQ(ui->ControlsLift->activeSelf(), c.shown) << c.what;
    // Removing the object hides the controls again, so the next case starts from the hidden state.
    destroy(&aimed);
    t.step(3);
    EXPECT_FALSE(ui->ControlsLift->activeSelf()) << "looking at nothing after " << c.what;
  }
}

TEST_F(PlayerControllerTest, SwitchesTheLiftControlsOnlyWhenTheirStateChanges) {
  auto& counter = *ui->ControlsLift->addComponent<ActivationCounter>();
  GameObject& lift = objectAhead(4, 1, GlobalConstants::liftSensorLayerIndex);
  lift.transform().getChild(0)->gameObject().setTag("lift");
  t.step(5);
  EXPECT_EQ(counter.shown, 1);

  lift.transform().translate({0, 0, 100});  // out of reach
  t.step(5);
  EXPECT_EQ(counter.shown, 1);
  EXPECT_EQ(counter.hidden, 1);
}

TEST_F(PlayerControllerTest, ConnectToolModeShowsTheCamerasFirstChildAndEveryOtherModeHidesIt) {
  // ConnectTool comes before each other mode, so every hide starts from a visible view. No step
  // runs between the change and the check: the switch has to happen within setMode.
  for (const PlayerMode mode :
       {PlayerMode::ConnectTool, PlayerMode::Normal, PlayerMode::ConnectTool, PlayerMode::BuildTool,
        PlayerMode::ConnectTool, PlayerMode::LiftPlace, PlayerMode::ConnectTool, PlayerMode::inSeat}) {
    ModeController::setMode(mode);
    EXPECT_EQ(rig.connectToolView->activeSelf(), mode == PlayerMode::ConnectTool) << static_cast<int>(mode);
  }
  EXPECT_EQ(rig.cameraNode->getChild(0), &rig.connectToolView->transform());
}

TEST_F(PlayerControllerTest, InterstitialIsOfferedOnHalfTheDraws) {
  rig.controller->ShowInst();  // without an advertising manager nothing is offered

  auto& ads = *t.spawn("Ads").addComponent<StandInAdsManager>();
  SceneInstance<AdsManager>::publish(ads);
  constexpr int kPresses = 200;
  Random::seed(42);
  int expected = 0;
  for (int i = 0; i < kPresses; ++i) expected += Random::range(0, 10) >= 5 ? 1 : 0;
  // Seeding again replays the draws counted above. The totals agree only if ShowInst makes the
  // same single draw per press and offers on 5 or more.
  Random::seed(42);
  for (int i = 0; i < kPresses; ++i) rig.controller->ShowInst();
  EXPECT_EQ(ads.interstitials, expected);
  // Guards against a lopsided sequence: expected must lie strictly between 50 and 150.
  EXPECT_GT(expected, kPresses / 4);
  EXPECT_LT(expected, 3 * kPresses / 4);
}

// A build left at its placeholder link opens nothing and says nothing; one with a real link tries
// it, and a browser that cannot be started is logged with the link.
TEST_F(PlayerControllerTest, TheHelpLinkIsOpenedOnlyWhenTheBuildGivesARealOne) {
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "gw-player-no-browser";
  std::filesystem::create_directories(empty);
  setenv("PATH", empty.c_str(), 1);  // no xdg-open to start
  LogCapture log;
  rig.controller->OpenUrl();
  // Restored before the checks, so the changed PATH does not reach later tests in this process.
  setenv("PATH", savedPath.c_str(), 1);
  if (BuildSettings::hasHelpLink()) {
    EXPECT_TRUE(log.contains(std::string(BuildSettings::helpLink()))) << "the line names the link";
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
  } else {
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "nothing was tried";
  }
}

}  // namespace
}  // namespace gw::test
