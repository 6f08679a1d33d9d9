// The guide's steps followed on a car built by placement on the lift, as a player builds it: each
// step waits for what the scene shows, in order, and a step already done passes at once. Skip and
// End as the panel's buttons call them, and what stays in the preferences. (Sitting down and
// driving, and the panel itself, are played through the executable: tests/e2e/guide_e2e_test.)
#include <gtest/gtest.h>

#include "game/guide/guide_progress.h"
#include "game/guide/ui_guide.h"
#include "tests/game/support/car_building.h"
#include "tests/game/support/prefs_folder.h"

namespace gw::test {
namespace {

class Guide : public CarBuilding<LiftFixture> {
 protected:
  void SetUp() override {
    CarBuilding<LiftFixture>::SetUp();
    guide = t.spawn("Guide").addComponent<uiGuide>();
    t.step();
    guide->Begin();
    t.step();
  }

  GuideStep at() {
    t.step();
    EXPECT_TRUE(guide->step());
    return guide->step().value_or(GuideStep::Finished);
  }

  PrefsFolder prefs{"guide"};
  uiGuide* guide = nullptr;
};

TEST_F(Guide, EachStepWaitsForTheSceneToShowItDone) {
  hold("BlockBeam2");
  EXPECT_EQ(at(), GuideStep::TakeCube) << "a beam is not the cube";
  hold("BlockCube");
  EXPECT_EQ(at(), GuideStep::BuildChassis);

  turnLikeTheWorld();
  bs_Structure* back = cubeOnDeck(0.25f, -0.25f);
  bs_Structure* middle = cubeAgainst(back->transform().position(), Vec3::forward());
  bs_Structure* front = cubeAgainst(middle->transform().position(), Vec3::forward());
  EXPECT_EQ(at(), GuideStep::BuildChassis) << "three blocks";
  bs_Structure* top = cubeAgainst(middle->transform().position(), Vec3::up());
  EXPECT_EQ(at(), GuideStep::AddWheels);

  bs_Bearing* right = bearingOn(*back, Vec3::right());
  bs_Bearing* left = bearingOn(*back, Vec3::left());
  EXPECT_EQ(at(), GuideStep::AddWheels) << "bearings carrying nothing";
  hold("BlockWheel");
  for (bs_Bearing* axle : {right, left}) {
    aimAtFace(axle->transform().parent()->position(), axle->transform().up());
    use();
  }
  EXPECT_EQ(at(), GuideStep::AddSeat);

  hold("BlockMotor");
  turnLikeTheWorld();
  bs_Motor* motor = componentOf<bs_Motor>(cubeAgainst(front->transform().position(), Vec3::up()));
  EXPECT_EQ(at(), GuideStep::AddSeat) << "a motor is no seat";
  hold("BlockSeat");
  turnLikeTheWorld();
  bs_Seat* seat = componentOf<bs_Seat>(cubeAgainst(top->transform().position(), Vec3::up()));
  ASSERT_TRUE(seat && motor);
  EXPECT_EQ(at(), GuideStep::Connect) << "the motor stands there already";

  takeTheConnectTool();
  link(*seat->connect, *motor->connect);
  EXPECT_EQ(at(), GuideStep::Connect) << "the motor drives no wheel yet";
  link(*motor->connect, *right->connect);
  EXPECT_EQ(at(), GuideStep::RemoveLift);

  hold("BlockCube");
  aimAtDeck(-1.25f, -1.25f);
  remove();
  EXPECT_EQ(at(), GuideStep::SitDown);
  EXPECT_FALSE(GuideProgress::done());
}

TEST_F(Guide, SkipPassesOneStepAndEndStopsTheGuideAndRemembersIt) {
  guide->Skip();
  EXPECT_EQ(at(), GuideStep::BuildChassis) << "nothing built";
  guide->Skip();
  EXPECT_EQ(at(), GuideStep::AddWheels);
  EXPECT_FALSE(GuideProgress::done());
  guide->End();
  t.step();
  EXPECT_FALSE(guide->step());
  EXPECT_TRUE(GuideProgress::done());
  Preferences::reload();
  EXPECT_TRUE(GuideProgress::done()) << "kept in the file";
}

TEST_F(Guide, SkippedToItsEndTheGuideShowsItsLastPageAndIsDone) {
  for (int i = 0; i < kGuideStepsToDo; ++i) guide->Skip();
  EXPECT_EQ(at(), GuideStep::Finished);
  EXPECT_TRUE(GuideProgress::done());
  guide->Skip();
  EXPECT_EQ(at(), GuideStep::Finished) << "nothing to skip on the last page";
}

}  // namespace
}  // namespace gw::test
