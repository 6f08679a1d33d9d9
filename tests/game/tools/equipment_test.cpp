#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/resources.h"
#include "engine/render/animation.h"
#include "tests/game/support/tools_fixture.h"

namespace gw::test {
namespace {

TEST_F(ToolsFixture, EachToolChoiceLeavesTheRightHandAndMode) {
  fillWithTool(0, EquipmentTypes::ConnectTool);
  fillWithTool(1, EquipmentTypes::Hammer);
  fillWithTool(2, EquipmentTypes::Lift);
  fillWithTool(3, EquipmentTypes::Empty);

  struct Case {
    int slot;
    PlayerMode mode;
    const char* held;  // the hand object's template, or none
  };
  for (const Case& c : {Case{0, PlayerMode::ConnectTool, "ToolConnect"}, Case{1, PlayerMode::Normal, "ToolHammer"},
                        Case{2, PlayerMode::LiftPlace, nullptr}, Case{0, PlayerMode::ConnectTool, "ToolConnect"},
                        Case{3, PlayerMode::Normal, nullptr}}) {
    tapSlot(c.slot);
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(ModeController::mode(), c.mode);
    const std::vector<GameObject*> held = handObjects();
    ASSERT_EQ(held.size(), c.held ? 1u : 0u);
    if (!c.held) continue;
    EXPECT_EQ(held.front()->name(), c.held);
    EXPECT_EQ(held.front()->transform().localPosition(), Vec3{});
    EXPECT_EQ(equipment->toolsparent->childCount(), 1) << "the tool held before is gone at the end of the frame";
  }
}

// A hammer in the hand and a free group of two cubes (the third, grounded one removed) lifted to
// float in the air; the sounds say which one plays: the hit a positive level, the miss a negative one.
struct HammerFixture : ToolsFixture {
  void SetUp() override {
    ToolsFixture::SetUp();
    t.world().addSystem(AudioSystem::createSilent());
    std::vector<bs_Structure*> row = rowOfCubes(3);
    aimAtFace(row[2]->transform().position(), Vec3::up());
    remove();
    ASSERT_TRUE(row[0]->group);
    group = row[0]->group->gameObject().getComponent<Rigidbody>();
    ASSERT_FALSE(group->isKinematic());
    fillWithTool(1, EquipmentTypes::Hammer);
    tapSlot(1);
    ASSERT_EQ(handObjects().size(), 1u);
    hammer = handObjects().front()->getComponent<Hammer>();
    ASSERT_NE(hammer, nullptr);
    templateSounds = {hammer->s_hit, hammer->s_miss};
    hammer->s_hit = level("hit", 0.5f);
    hammer->s_miss = level("miss", -0.5f);

    group->setUseGravity(false);
    group->transform().setPosition(group->transform().position() + kLift);
    group->setVelocity({});
    group->setAngularVelocity({});
    t.step();
  }

  static std::shared_ptr<const AudioClip> level(const char* name, float value) {
    return std::make_shared<const AudioClip>(name, AudioClip::kDefaultSampleRate,
                                             std::vector<float>(AudioClip::kDefaultSampleRate * 2, value));
  }
  // The level of what plays now: positive for hits, negative for misses, 0 for silence.
  float heard() {
    std::vector<float> sample(1);
    AudioSystem::current()->mixer().mix(sample);
    return sample.front();
  }
  std::size_t sounds() { return AudioSystem::current()->mixer().voiceCount(); }
  Vec3 centre() const { return group->worldCenterOfMass(); }
  void swing() {
    feed->press("Use");
    t.step();
    feed->release("Use");
  }

  static constexpr Vec3 kLift{0, 1, 0};
  Rigidbody* group = nullptr;
  Hammer* hammer = nullptr;
  std::pair<std::shared_ptr<const AudioClip>, std::shared_ptr<const AudioClip>> templateSounds;
};

TEST_F(HammerFixture, TheTemplateHammerCarriesItsSounds) {
  EXPECT_EQ(templateSounds.first, Resources::load<const AudioClip>("Sounds/hammer_hit"));
  EXPECT_EQ(templateSounds.second, Resources::load<const AudioClip>("Sounds/hammer_swing"));
  EXPECT_NE(templateSounds.first, nullptr);
  EXPECT_EQ(hammer->force, 5);
}

// The view turns between the press and the hit test: the push follows the view of the hit test.
TEST_F(HammerFixture, AHitPushesAlongTheViewAtTheHitTestForOneStep) {
  const Vec3 eye = centre() + Vec3{0, 0, -1.0f};
  look(eye, eye + Vec3::right());  // nothing within reach this way
  swing();
  look(eye, centre());
  t.stepSeconds(0.1f);

  EXPECT_GT(heard(), 0) << "the hit sound plays";
  // F dt / m: the force acted during exactly one step, and nothing else moves the cube.
  const float expected = hammer->force * 0.02f / group->mass();
  EXPECT_NEAR(group->velocity().z, expected, expected * 0.05f);
  EXPECT_NEAR(group->velocity().x, 0, expected * 0.05f);
  EXPECT_NEAR(group->velocity().y, 0, expected * 0.05f);
  t.stepSeconds(0.2f);
  EXPECT_NEAR(group->velocity().z, expected, expected * 0.05f);
}

TEST_F(HammerFixture, PressesDuringASwingAreIgnored) {
  const Vec3 eye = centre() + Vec3{0, 0, -1.0f};
  look(eye, centre());
  swing();
  t.stepSeconds(0.1f);
  const Vec3 afterOne = group->velocity();
  ASSERT_EQ(sounds(), 1u);
  swing();  // 0.12 s into the swing
  t.stepSeconds(0.4f);
  EXPECT_EQ(sounds(), 1u) << "one swing, one sound";
  EXPECT_NEAR(group->velocity().z, afterOne.z, 1e-4f);
  EXPECT_TRUE(handObjects().front()->getComponent<Animation>()->isPlaying("hammer_idle"));

  swing();  // ready again after 0.46 s
  t.stepSeconds(0.1f);
  EXPECT_EQ(sounds(), 2u);
  EXPECT_GT(group->velocity().z, afterOne.z * 1.5f);
}

TEST_F(HammerFixture, ABlockOutOfReachIsMissed) {
  const Vec3 eye = centre() + Vec3{0, 0, -2.6f};  // its face is 2.35 away
  look(eye, centre());
  swing();
  t.stepSeconds(0.1f);
  EXPECT_LT(heard(), 0) << "the miss sound plays";
  EXPECT_EQ(sounds(), 1u);
  EXPECT_EQ(group->velocity(), Vec3{});
}

}  // namespace
}  // namespace gw::test
