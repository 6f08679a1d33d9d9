// Named clips played on an object and its children, stepped by the frame clock.
#include "engine/render/animation.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

// A swing like the hammer's: the head child turns 90 degrees about x and back in 0.2 s.
std::shared_ptr<AnimationClip> swingClip(WrapMode wrap = WrapMode::Once) {
  auto clip = std::make_shared<AnimationClip>("hammer_attack", wrap);
  clip->addRotationKey("Head", 0, Quat::identity());
  clip->addRotationKey("Head", 0.1f, Quat::euler(90, 0, 0));
  clip->addRotationKey("Head", 0.2f, Quat::identity());
  // An empty path means the animated object itself. It moves one unit along z in 0.2 s, so z is 5
  // times the elapsed time.
  clip->addPositionKey("", 0.2f, {0, 0, 1});
  clip->addPositionKey("", 0, {0, 0, 0});  // out of order on purpose
  return clip;
}

std::shared_ptr<AnimationClip> idleClip() {
  // The single key at 0 makes this a clip of length zero, which looping has to cope with.
  auto clip = std::make_shared<AnimationClip>("hammer_idle", WrapMode::Loop);
  clip->addPositionKey("", 0, {0, 0, 0});
  return clip;
}

// A hammer with a Head child and both clips added. The world advances 0.05 s per step, so one
// swing takes four steps.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hammer_ = &t_.spawn("Hammer");
    head_ = &t_.spawn("Head", hammer_);
    animation_ = hammer_->addComponent<Animation>();
    animation_->addClip(swingClip());
    animation_->addClip(idleClip());
  }
  float headAngle() const { return angle(head_->transform().localRotation(), Quat::identity()); }

  TestWorld t_{0.05f};
  GameObject* hammer_ = nullptr;
  GameObject* head_ = nullptr;
  Animation* animation_ = nullptr;
};

TEST_F(AnimationTest, PlayingAClipPosesTheObjectsItNamesAsTimeGoesOn) {
  ASSERT_TRUE(animation_->play("hammer_attack"));
  EXPECT_NEAR(headAngle(), 0, 1e-3f);
  t_.step();  // 0.05 s: halfway up
  EXPECT_NEAR(headAngle(), 45, 1e-2f);
  EXPECT_NEAR(hammer_->transform().localPosition().z, 0.25f, 1e-5f);
  t_.step();  // 0.1 s: the top of the swing
  EXPECT_NEAR(headAngle(), 90, 1e-2f);
}

TEST_F(AnimationTest, OnceClipStopsAtItsEndKeepingTheLastPose) {
  animation_->play("hammer_attack");
  // Three steps reach 0.15 s, short of the 0.2 s end, so the clip still counts as playing.
  t_.step(3);
  EXPECT_TRUE(animation_->isPlaying("hammer_attack"));
  t_.step();  // 0.2 s
  EXPECT_FALSE(animation_->isPlaying());
  EXPECT_NEAR(hammer_->transform().localPosition().z, 1, 1e-5f);
  EXPECT_NEAR(headAngle(), 0, 1e-3f);
}

TEST_F(AnimationTest, LoopClipWrapsAndClampForeverHoldsWhilePlaying) {
  // This clip has the same name as the one added in SetUp and takes its place, so play now runs
  // the looping version.
  animation_->addClip(swingClip(WrapMode::Loop));
  animation_->play("hammer_attack");
  t_.step(5);  // 0.25 s = 0.05 s into the second round
  EXPECT_TRUE(animation_->isPlaying());
  EXPECT_NEAR(headAngle(), 45, 1e-2f);

  animation_->addClip(swingClip(WrapMode::ClampForever));
  animation_->play("hammer_attack");
  // Ten steps are 0.5 s, well past the end. z stays at 1 as with Once, but the clip still counts
  // as playing.
  t_.step(10);
  EXPECT_TRUE(animation_->isPlaying());
  EXPECT_NEAR(hammer_->transform().localPosition().z, 1, 1e-5f);
}

TEST_F(AnimationTest, PlayingAnotherClipReplacesTheOneRunning) {
  animation_->play("hammer_attack");
  t_.step(2);
  ASSERT_TRUE(animation_->play("hammer_idle"));
  EXPECT_TRUE(animation_->isPlaying("hammer_idle"));
  EXPECT_FALSE(animation_->isPlaying("hammer_attack"));
  // No step has run since play, so starting a clip applies its pose at time 0 straight away.
  EXPECT_EQ(hammer_->transform().localPosition(), Vec3::zero());
  EXPECT_NEAR(headAngle(), 90, 1e-2f);  // idle does not animate the head
}

TEST_F(AnimationTest, UnknownClipIsRefusedWithAWarningAndMissingTargetsAreSkipped) {
  LogCapture log;
  EXPECT_FALSE(animation_->play("hammer_spin"));
  EXPECT_TRUE(log.contains("hammer_spin"));
  // The step lets the destruction take effect. The swing's Head track then has no target, yet the
  // hammer's own track still runs: 0.1 s gives z = 0.5.
  destroy(head_);
  t_.step();
  animation_->play("hammer_attack");
  t_.step(2);
  EXPECT_NEAR(hammer_->transform().localPosition().z, 0.5f, 1e-5f);
}

TEST_F(AnimationTest, DefaultClipPlaysWhenTheComponentStarts) {
  GameObject& other = t_.spawn("Other");
  auto* animation = other.addComponent<Animation>();
  animation->addClip(idleClip());
  animation->setDefaultClip("hammer_idle");
  // Naming a default clip starts nothing by itself; the component starts during the first step.
  EXPECT_FALSE(animation->isPlaying());
  t_.step();
  EXPECT_TRUE(animation->isPlaying("hammer_idle"));
}

TEST(AnimationClipTest, KeysAtTheSameTimeReplaceAndLengthIsTheLastKey) {
  AnimationClip clip("c");
  clip.addPositionKey("", 0.5f, {1, 0, 0});
  clip.addPositionKey("", 0.5f, {2, 0, 0});
  clip.addPositionKey("", -1, {0, 0, 0});
  ASSERT_EQ(clip.tracks().size(), 1u);
  // The second key at 0.5 replaces the first, which leaves it and the key given at -1.
  EXPECT_EQ(clip.tracks()[0].positions.size(), 2u);
  EXPECT_FLOAT_EQ(clip.length(), 0.5f);
  // Halfway to x = 2 is 1, so the key at -1 counts as time 0. Had it stayed at -1, the result
  // would be 2 * 1.25 / 1.5, about 1.67.
  EXPECT_EQ(clip.tracks()[0].positionAt(0.25f), (Vec3{1, 0, 0}));
  // A track without rotation keys gives no value, as opposed to an identity rotation that would
  // overwrite the object's own.
  EXPECT_FALSE(clip.tracks()[0].rotationAt(0.25f).has_value());
}

}  // namespace
}  // namespace gw::test
