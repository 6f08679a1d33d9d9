// The shipped lift as the player drives it with "LiftUp"/"LiftDown" and Page Up/Down: its
// limits, the column trailing the mover, and the construction riding on the platform.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "game/mechanisms/bs_lift.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

// Buttons are held for a stretch of simulated time and the result is read as the local height of
// the lift's mover. The base fixture supplies the lift, its container and the input feed, and the
// set-up here looks up the lift component that every test reads. Heights are compared with a small
// tolerance because the lift moves in whole frames, and a hold rarely ends exactly on a round
// height.
class LiftDrive : public LiftFixture {
 protected:
  void SetUp() override {
    LiftFixture::SetUp();
    liftComponent = lift->getComponent<bs_Lift>();
    // A fatal failure in SetUp keeps the test body from running, so height() can follow these
    // pointers unchecked.
    ASSERT_NE(liftComponent, nullptr);
    ASSERT_TRUE(liftComponent->mover && liftComponent->mountvis);
  }
  float height() const { return liftComponent->mover->transform().localPosition().y; }
  void holdFor(const char* button, float seconds) {
    feed->press(button);
    t.stepSeconds(seconds);
    feed->release(button);
    // One more frame lets the lift see the release before the caller reads the height.
    t.step();
  }
  RawInputState& raw() { return t.world().findSystem<InputSystem>()->raw(); }

  bs_Lift* liftComponent = nullptr;
};

TEST_F(LiftDrive, ThePlatformIsTheLiftsOneContainer) {
  EXPECT_EQ(liftComponent->container.get(), container);
  EXPECT_EQ(&container->gameObject(), &liftComponent->mover->transform().getChild(0)->gameObject());
  EXPECT_EQ(lift->getComponentsInChildren<ConstructionContainer>(true).size(), 1u);
}

TEST_F(LiftDrive, ItMovesAUnitASecondAndStopsShortOfEightWithTheColumnAFrameBehind) {
  const float start = height();
  holdFor("LiftUp", 1);
  EXPECT_NEAR(height(), start + 1, 0.03f);
  const Transform& column = liftComponent->mountvis->transform();
  feed->press("LiftUp");
  t.step();
  const float before = height();
  // The column trails by a frame, so it is compared with the height saved before this step. At
  // height 3 it would have scale 3 and y 1.5: half the height as its centre keeps its foot in
  // place as it grows.
  t.step();
  EXPECT_NEAR(column.localScale().y, before, 1e-5f) << "the column takes the height before the move";
  EXPECT_NEAR(column.localPosition().y, before / 2, 1e-5f);

  t.stepSeconds(10);
  EXPECT_LT(height(), bs_Lift::kMaxHeight);
  EXPECT_GT(height(), bs_Lift::kMaxHeight - 0.03f) << "the last height a frame reached below eight";
  feed->release("LiftUp");
}

TEST_F(LiftDrive, ItNeverGoesDownToHalfAUnit) {
  holdFor("LiftDown", 3);
  EXPECT_GT(height(), bs_Lift::kMinHeight);
  EXPECT_LT(height(), bs_Lift::kMinHeight + 0.03f);
}

TEST_F(LiftDrive, UpWinsWhenBothAreHeldAndThePageKeysDriveItToo) {
  const float start = height();
  feed->press("LiftUp");
  feed->press("LiftDown");
  t.stepSeconds(0.5f);
  feed->release("LiftUp");
  feed->release("LiftDown");
  // Had down won, the height would be start - 0.5, and had the two cancelled out, just start.
  EXPECT_NEAR(height(), start + 0.5f, 0.03f);

  raw().pressKey(KeyCode::PageDown);
  t.stepSeconds(0.2f);
  raw().releaseKey(KeyCode::PageDown);
  t.step();
  // Half a unit up and 0.2 down again leaves 0.3 above the start.
  EXPECT_NEAR(height(), start + 0.3f, 0.03f);
}

TEST_F(LiftDrive, WhatIsBuiltOnThePlatformRidesWithIt) {
  hold("BlockCube");
  bs_Structure* bottom = cubeOnDeck(0.25f, 0.25f);
  bs_Structure* top = cubeAgainst(deckCell(0.25f, 0.25f), Vec3::up());
  ASSERT_NE(top, nullptr);
  const Vec3 bottomAt = bottom->transform().position(), topAt = top->transform().position();
  const float start = height();
  holdFor("LiftUp", 2);
  // The cubes are compared with the rise actually measured, not with 2, so the tight 1e-4
  // tolerance is free of frame rounding.
  const float risen = height() - start;
  EXPECT_NEAR(risen, 2, 0.05f);
  EXPECT_TRUE(approximatelyEqual(bottom->transform().position(), bottomAt + Vec3{0, risen, 0}, 1e-4f));
  EXPECT_TRUE(approximatelyEqual(top->transform().position(), topAt + Vec3{0, risen, 0}, 1e-4f));
  EXPECT_TRUE(top->group->_rb->isKinematic());
  expectGroupInvariants();
}

}  // namespace
}  // namespace gw::test
