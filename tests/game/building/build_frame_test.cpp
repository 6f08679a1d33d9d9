// The build manager's frame: publishing itself, following the mode, the input loop and the grab.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "game/building/construction_container.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

using BuildFrame = BuildFixture;

// The manager is built by hand in a bare world, with an EventManager spawned before it, so that
// instance() can be read between creation and the first step. Code that asks for the instance
// right after addComponent does not get this manager yet.
TEST(BuildManagerStart, TheManagerPublishesItselfOnItsFirstFrameNotAtCreation) {
  TestWorld t;
  t.spawn("Bus").addComponent<EventManager>();
  auto* manager = t.spawn("BuildManager").addComponent<BuildManager>();
  EXPECT_NE(BuildManager::instance().get(), manager);
  t.step();
  EXPECT_EQ(BuildManager::instance().get(), manager);
}

TEST_F(BuildFrame, EveryModeChangeRebuildsOrRemovesThePreview) {
  hold("BlockCube");
  Ref<bs_preview> first(preview());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject().name(), "prev");
  EXPECT_EQ(first->targetstr.get(), first->gameObject().getComponent<bs_Structure>());
  for (const Collider* c : first->gameObject().getComponentsInChildren<Collider>(true)) EXPECT_FALSE(c->enabled());

  ModeController::setMode(PlayerMode::BuildTool);
  Ref<bs_preview> second(preview());
  // The new preview is expected at once, within the mode change. The old one is checked for being
  // gone only after a step, so both Refs are needed to tell replacement from removal.
  EXPECT_NE(second.get(), first.get());
  t.step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);

  ModeController::setMode(PlayerMode::ConnectTool);
  EXPECT_EQ(preview(), nullptr);
  t.step();
  EXPECT_FALSE(second);
}

TEST_F(BuildFrame, TheLiftToolPreviewsTheLiftTemplate) {
  holdLift();
  ASSERT_NE(preview(), nullptr);
  // The lift template is not a block, so targetstr stays empty and the preview is recognised by a
  // ConstructionContainer among its children instead.
  EXPECT_FALSE(preview()->targetstr);
  EXPECT_NE(preview()->gameObject().getComponentInChildren<ConstructionContainer>(), nullptr);
}

TEST_F(BuildFrame, ADisabledManagerNoLongerFollowsTheMode) {
  manager->setEnabled(false);
  hold("BlockCube");
  EXPECT_EQ(preview(), nullptr);
  manager->setEnabled(true);
  // The same block is held again because the change made while the manager was disabled is not
  // expected to be caught up on enabling.
  hold("BlockCube");
  EXPECT_NE(preview(), nullptr);
}

TEST_F(BuildFrame, AModeChangeWithoutAStateIsLoggedAndChangesNothing) {
  hold("BlockCube");
  bs_preview* before = preview();
  LogCapture log;
  // Three malformed events: an empty payload, no payload, and a state of the wrong type. The same
  // preview pointer afterwards shows that none of them rebuilt it.
  EventManager::TriggerEvent("modechange", EventPayload{});
  EventManager::TriggerEvent("modechange");
  EventManager::TriggerEvent("modechange", EventPayload{{"state", 2}});  // a number, not a mode
  EXPECT_EQ(preview(), before);
  EXPECT_TRUE(log.contains("state"));
}

TEST_F(BuildFrame, RemoveAndUseInOneFrameRemoveFirstThenPlaceAtTheFreshAim) {
  hold("BlockCube");
  Ref<bs_Structure> old(cubeOnGround());
  ASSERT_TRUE(old);
  aimAtFace(kFirstCell, Vec3::up());
  t.step(2);
  // Both buttons go down in one frame while the aim is on the cube's top face. With the aim from
  // before the removal, the new cube would land one cell up, at a height of 0.75 instead of 0.25.
  tap({"Remove", "Use"});
  EXPECT_FALSE(old);
  ASSERT_EQ(blocks().size(), 1u);
  const bs_Structure* fresh = blocks().front();
  EXPECT_TRUE(approximatelyEqual(fresh->transform().position(), kFirstCell)) << "placed where the removed block stood";
  EXPECT_TRUE(groups().empty());
  expectGroupInvariants();
}

TEST_F(BuildFrame, SwitchRotationWithTheLiftToolTurnsTheNextBlock) {
  holdLift();
  tap("SwitchRotation");
  // The turn is kept in the manager, not in the lift preview, so it carries over when the tool
  // changes. Index 1 makes the next cube face left.
  EXPECT_EQ(manager->side_selector_idx, 1);
  hold("BlockCube");
  bs_Structure* cube = cubeOnGround({5.25f, 0.25f, 5.25f});
  ASSERT_NE(cube, nullptr);
  EXPECT_TRUE(approximatelyEqual(cube->transform().forward(), Vec3::left(), 1e-4f));
}

// ---- the grab ----

class Grab : public BuildFixture {
 protected:
  // Two cubes left in a free (dynamic) group by removing the end of a row of three.
  std::vector<bs_Structure*> freeGroup() {
    std::vector<bs_Structure*> row = rowOfCubes(3);
    aimAtFace(row[2]->transform().position(), Vec3::up());
    remove();
    t.step(10);  // settles on the ground
    // The last pointer names the block just removed, so it must not reach the caller.
    row.pop_back();
    return row;
  }

  // The button stays down across later steps until releaseGrab, unlike a tap.
  void pressGrab() {
    feed->press("Grab");
    t.step();
  }
  void releaseGrab() {
    feed->release("Grab");
    t.step();
  }
};

TEST_F(Grab, AFreeGroupIsPulledTowardThePointHeldAlongTheView) {
  std::vector<bs_Structure*> pair = freeGroup();
  ASSERT_FALSE(pair[1]->group->_rb->isKinematic());
  ModeController::setMode(PlayerMode::Normal);
  const Vec3 top = pair[1]->transform().position() + Vec3{0, 0.25f, 0};
  aimAt(top, Vec3::up(), 6);
  pressGrab();
  EXPECT_EQ(manager->grabbed.get(), pair[1]);
  EXPECT_NEAR(manager->grabdist, 6, 1e-3f);

  // The camera drops from 6 to 4.5 units above the top face, yet grabdist stays 6, as it is
  // measured at the press and not each frame.
  look(camera->transform().position() + Vec3{0, -1.5f, 0}, top);  // a step closer: the distance is kept
  t.step();
  EXPECT_NEAR(manager->grabdist, 6, 1e-3f);
  // Looking level from 6 units away puts the held point 1.5 above the old top face, so the block
  // has to be lifted to pass.
  look(top + Vec3{-6, 1.5f, 0}, top + Vec3{0, 1.5f, 0});  // now 6 units off to the side, level
  t.stepSeconds(2);
  EXPECT_LT(distance(pair[1]->transform().position(), top + Vec3{0, 1.5f, 0}), 0.3f);
  releaseGrab();
  EXPECT_FALSE(manager->grabbed);
}

TEST_F(Grab, AGroundedGroupAndAStandaloneBlockDoNotMove) {
  std::vector<bs_Structure*> row = rowOfCubes(2);
  hold("BlockCube");
  bs_Structure* alone = cubeOnGround({5.25f, 0.25f, 5.25f});
  ModeController::setMode(PlayerMode::Normal);
  for (bs_Structure* block : {row[1], alone}) {
    SCOPED_TRACE(block->gameObject().name());
    const Vec3 before = block->transform().position();
    aimAtFace(before, Vec3::up());
    pressGrab();
    // The grab itself is accepted for both blocks; only the pull has no effect on them.
    EXPECT_EQ(manager->grabbed.get(), block);
    // Camera and target rise by the same 2 units, so the held point climbs while the view
    // direction stays as it was.
    look(camera->transform().position() + Vec3{0, 2, 0}, before + Vec3{0, 2, 0});
    t.step(30);
    EXPECT_TRUE(approximatelyEqual(block->transform().position(), before));
    releaseGrab();
  }
}

// The button can only be pressed again after a release, which lets go in the normal mode; a
// release in a build mode is not looked at, so the hold is carried over to the next press.
TEST_F(Grab, TheHoldOutlivesABuildModeAndTheTerrainButNotTheSky) {
  std::vector<bs_Structure*> pair = freeGroup();
  ModeController::setMode(PlayerMode::Normal);
  aimAtFace(pair[1]->transform().position(), Vec3::up());
  pressGrab();
  ASSERT_EQ(manager->grabbed.get(), pair[1]);
  auto releaseInABuildMode = [&] {
    // The build mode must be entered before the release, since a release in the normal mode would
    // drop the hold.
    hold("BlockCube");
    releaseGrab();
    ModeController::setMode(PlayerMode::Normal);
    t.step();
  };

  releaseInABuildMode();
  EXPECT_EQ(manager->grabbed.get(), pair[1]);
  aimAtGround(5.25f, 5.25f);
  pressGrab();
  EXPECT_EQ(manager->grabbed.get(), pair[1]) << "the terrain is no block: the hold stays";

  // The button is still down from the press at the terrain. Letting go in a build mode keeps the
  // hold alive, so that only the press at the sky can be what ends it.
  releaseInABuildMode();
  look({0, 2, 0}, {0, 10, 0});
  pressGrab();
  EXPECT_FALSE(manager->grabbed) << "pressed at the sky";
}

}  // namespace
}  // namespace gw::test
