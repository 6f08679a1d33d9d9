// The seat camera orbiting a target as the look axes, the distance slider and obstacles drive it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/input_system.h"
#include "engine/input/virtual_input.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/slider.h"
#include "game/core/global_constants.h"
#include "game/player/rotateonmouse.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

// Puts a camera and the target it orbits in a small test world and judges it by what its transform
// shows: distance to the target, pitch and yaw. SetUp ties the camera to the target and to the
// layer mask for obstacles. A test then sets look axes, slider or walls, steps the world and
// measures, so input has to be in place before the frames that should feel it. The frame length is
// fixed, which lets speeds and settling times be counted in frames.
constexpr float kFrame = 0.02f;

class SeatCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.world().addSystem(std::make_unique<InputSystem>());
    feed = VirtualInput::openFeed();
    target = &t.spawn("Target").transform();
    target->setPosition({0, 1, 0});
    orbit = t.spawn("Camera").addComponent<rotateonmouse>();
    orbit->target = target;
    orbit->mask = GlobalConstants::buildLayer;
  }

  Transform& view() const { return orbit->transform(); }
  float range() const { return distance(view().position(), target->position()); }
  // Degrees below the horizon.
  float pitch() const { return std::asin(-view().forward().y) * kRad2Deg; }
  // Comes back around at a full turn, so the tests compare yaws through deltaAngle where they
  // could cross zero.
  float yaw() const { return view().eulerAngles().y; }

  // A wall across the view behind the target, its near face `ahead` units from it.
  void wallBehindTarget(float ahead) {
    GameObject& wall = t.spawn("Wall");
    wall.setLayer(GlobalConstants::buildLayerIndex);
    // The box is one unit thick and centred on its position, so half a unit is added: with `ahead`
    // 6 the centre lies 6.5 behind the target and the near face 6.
    wall.transform().setPosition(target->position() + Vec3{0, 0, -(ahead + 0.5f)});
    wall.addComponent<BoxCollider>(BoxColliderDef{.size = {20, 20, 1}});
  }

  Slider& distanceSlider(float value) {
    Slider& slider = *t.spawn("Distance").addComponent<Slider>();
    // The range goes in before the value, so that the value is set against the camera's own
    // limits.
    slider.setMinValue(orbit->distanceMin);
    slider.setMaxValue(orbit->distanceMax);
    slider.setValue(value);
    orbit->distCam = &slider;
    return slider;
  }

  // Declared first and so destroyed last: the feed goes before the world does.
  TestWorld t{kFrame};
  std::unique_ptr<VirtualInputFeed> feed;
  Transform* target = nullptr;
  rotateonmouse* orbit = nullptr;
};

TEST(ClampAngleTest, WrapsOnceThenClamps) {
  struct Case {
    float angle, min, max, result;
  };
  // -400 gains one turn and becomes -40, 370 loses one and becomes 10; -30 and 100 are within a
  // turn, so only the limits change them.
  for (const Case c : {Case{-370, -20, 80, -10}, Case{370, -20, 80, 10}, Case{-400, -90, 90, -40},
                       Case{-30, -20, 80, -20}, Case{100, -20, 80, 80}, Case{45, -20, 80, 45}}) {
    EXPECT_FLOAT_EQ(rotateonmouse::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
  }
}

TEST_F(SeatCameraTest, PitchStaysBetweenTheLimits) {
  feed->setAxis("CamX", -1);  // tilting up turns the orbit over the top
  t.step(300);
  EXPECT_NEAR(pitch(), orbit->yMaxLimit, 1e-3f);
  feed->setAxis("CamX", 1);
  // Twice as many frames as before, because the pitch now has to cross the whole span from one
  // limit to the other.
  t.step(600);
  EXPECT_NEAR(pitch(), orbit->yMinLimit, 1e-3f);
}

TEST_F(SeatCameraTest, YawSpeedsUpWhileHeldAndCoastsToAStopWhenReleased) {
  float last = yaw();
  // Steps one frame and returns the signed turn it made; `last` carries over between calls, and
  // deltaAngle keeps a pass through zero from reading as a jump of nearly 360.
  const auto turned = [&] {
    t.step();
    const float now = yaw();
    const float step = deltaAngle(last, now);
    last = now;
    return step;
  };
  float previous = turned();
  feed->setAxis("CamY", 1);
  for (int i = 0; i < 20; ++i) {
    const float step = turned();
    EXPECT_GT(step, previous) << "frame " << i;
    previous = step;
  }
  feed->setAxis("CamY", 0);
  previous = turned();
  // The share of the speed that is left after each frame; a smoothTime of 2, say, would give 1 -
  // 0.02 * 2 = 0.96.
  const float decay = 1 - kFrame * orbit->smoothTime;
  for (int i = 0; i < 20; ++i) {
    const float step = turned();
    EXPECT_NEAR(step, previous * decay, 1e-4f) << "frame " << i;
    previous = step;
  }
  t.step(400);
  // The 400 frames ran without updating `last`, so this call only catches up and the next one
  // measures a single frame.
  turned();
  EXPECT_LT(std::fabs(turned()), 1e-3f) << "it comes to rest";
}

TEST_F(SeatCameraTest, SettlesInFrontOfAWallButNeverNearerThanTheMinimum) {
  struct Case {
    float wall, settled;
  };
  distanceSlider(10);
  // The camera stops 2.5 short of the wall. A wall at 6 leaves 3.5; one at 2 would leave -0.5, so
  // the minimum distance takes over.
  for (const Case c : {Case{6, 6 - 2.5f}, Case{2, orbit->distanceMin}}) {
    SCOPED_TRACE(c.wall);
    wallBehindTarget(c.wall);
    t.step(1500);
    EXPECT_NEAR(range(), c.settled, 0.03f);
    // The range has no sign, so it alone would not show a camera pushed through to the far side of
    // the target.
    EXPECT_LT(view().position().z, target->position().z) << "still behind the target";
    for (GameObject* root : t.world().activeScene().rootObjects())
      if (root->name() == "Wall") destroy(root);
    // Lets the removal take effect before the next wall goes up.
    t.step();
  }
}

TEST_F(SeatCameraTest, GlidesToTheDistanceTheSliderSets) {
  Slider& slider = distanceSlider(10);
  t.step();
  EXPECT_FLOAT_EQ(orbit->distance1, 10);
  float last = range();
  EXPECT_LT(last, 10);
  for (int i = 0; i < 200; ++i) {
    t.step();
    EXPECT_GE(range(), last - 1e-4f);
    last = range();
  }
  EXPECT_NEAR(range(), 10, 0.1f);

  slider.setValue(4);
  t.step();
  EXPECT_GT(range(), 9) << "a glide, not a jump";
  t.step(400);
  EXPECT_NEAR(range(), 4, 0.05f);
}

TEST_F(SeatCameraTest, FollowsTheTargetsWorldYawUnlessToldToUseItsLocalOne) {
  Transform& carrier = t.spawn("Seat").transform();
  carrier.setEulerAngles({0, 90, 0});
  // Keeping the local pose gives the target a world yaw of 90 and a local yaw of 0, so the two
  // settings of `rotate` lead to different answers.
  target->setParent(&carrier, false);  // turned with the seat, not within it
  t.step();
  EXPECT_NEAR(yaw(), 90, 1e-3f);
  orbit->rotate = true;
  t.step();
  EXPECT_NEAR(std::fabs(deltaAngle(yaw(), 0)), 0, 1e-3f);
}

TEST_F(SeatCameraTest, PointModeLeavesTheCameraAlone) {
  orbit->camType = rotateonmouse::CamType::Point1;
  view().setPositionAndRotation({3, 4, 5}, Quat::euler(10, 20, 0));
  // Both axes are held so that an orbit, if it still ran, would show in the pose.
  feed->setAxis("CamX", 1);
  feed->setAxis("CamY", 1);
  t.step(20);
  EXPECT_EQ(view().position(), (Vec3{3, 4, 5}));
  EXPECT_TRUE(approximatelyEqual(view().rotation(), Quat::euler(10, 20, 0)));
}

}  // namespace
}  // namespace gw::test
