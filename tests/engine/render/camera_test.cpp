// Camera conversions against the geometry of a perspective view, and the main-camera lookup.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render_system.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

// A camera in a headless 800 by 600 view, moved off the origin and turned about two axes so that
// mistakes in the transform show up in the results.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.world().addSystem(RenderSystem::createHeadless(800, 600));
    GameObject& object = t_.spawn("Camera");
    object.setTag(Camera::kMainCameraTag);
    object.transform().setPosition({1, 2, -3});
    object.transform().setEulerAngles({20, 35, 0});
    camera_ = object.addComponent<Camera>();
    camera_->setFieldOfView(50);
  }
  TestWorld t_;
  Camera* camera_ = nullptr;
};

TEST_F(CameraTest, WorldToScreenToWorldComesBackToThePoint) {
  const Vec3 points[] = {{0, 0, 0}, {1.5f, 2.2f, 4}, {-3, 0.5f, 10}, {8, -2, 30}};
  for (Vec3 p : points) {
    const Vec3 screen = camera_->worldToScreenPoint(p);
    // The z of a screen point carries its distance ahead of the camera; without it the way back to
    // one world point would be ambiguous.
    EXPECT_TRUE(approximatelyEqual(camera_->screenToWorldPoint(screen), p, 1e-3f)) << p.x << "," << p.y << "," << p.z;
    const Vec3 viewport = camera_->worldToViewportPoint(p);
    EXPECT_TRUE(approximatelyEqual(camera_->viewportToWorldPoint(viewport), p, 1e-3f));
  }
}

TEST_F(CameraTest, PointAheadProjectsToTheCentreAtItsDistance) {
  const Vec3 ahead = camera_->transform().position() + camera_->transform().forward() * 7;
  const Vec3 screen = camera_->worldToScreenPoint(ahead);
  // Straight ahead lands at 800 / 2 and 600 / 2, and z returns the 7 units travelled along
  // forward.
  EXPECT_NEAR(screen.x, 400, 1e-3f);
  EXPECT_NEAR(screen.y, 300, 1e-3f);
  EXPECT_NEAR(screen.z, 7, 1e-4f);
}

TEST_F(CameraTest, TopEdgeOfTheViewIsHalfTheFieldOfViewAboveForward) {
  const Vec3 top = camera_->viewportToWorldPoint({0.5f, 1, 1});
  // The field of view of 50 degrees is vertical and spans the full height, so the top edge is 25
  // degrees up.
  EXPECT_NEAR(angle(top - camera_->transform().position(), camera_->transform().forward()), 25, 1e-3f);
  const Vec3 right = camera_->viewportToWorldPoint({1, 0.5f, 1}) - camera_->transform().position();
  // At distance 1 the half height is tan(25°), about 0.466; the 4:3 aspect widens it to about
  // 0.622.
  const float expectedHalfWidth = std::tan(25 * kDeg2Rad) * 800.0f / 600.0f;
  EXPECT_NEAR(dot(right, camera_->transform().right()), expectedHalfWidth, 1e-4f);
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
  const Vec3 target{2, 1, 6};
  const Vec3 screen = camera_->worldToScreenPoint(target);
  const Ray ray = camera_->screenPointToRay({screen.x, screen.y});
  // The dot product measures depth along forward. The straight distance to the origin would be
  // larger for a ray away from the centre, because the near plane is flat.
  EXPECT_NEAR(dot(ray.origin - camera_->transform().position(), camera_->transform().forward()),
              camera_->nearClipPlane(), 1e-4f);
  const Vec3 toTarget = target - ray.origin;
  EXPECT_TRUE(approximatelyEqual(ray.direction, toTarget.normalized(), 1e-4f));
  const Ray centre = camera_->viewportPointToRay({0.5f, 0.5f});
  EXPECT_TRUE(approximatelyEqual(centre.direction, camera_->transform().forward(), 1e-5f));
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  GameObject& other = t_.spawn("Untagged camera");
  other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera_);
  camera_->setEnabled(false);
  // The other camera is enabled but untagged, so it does not step in and the lookup gives null.
  EXPECT_EQ(Camera::main(), nullptr);
  other.setTag(Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), other.getComponent<Camera>());
  camera_->setEnabled(true);
  EXPECT_EQ(Camera::main(), other.getComponent<Camera>());  // enabled later, so it comes second
  destroy(&other);
  // The step lets the destruction take effect, after which the lookup falls back to the camera
  // that came second.
  t_.step();
  EXPECT_EQ(Camera::main(), camera_);
}

TEST_F(CameraTest, ClipPlanesThatAreNotOrderedAreRefused) {
  camera_->setClipPlanes(0.1f, 50);
  // Near beyond far is refused here and a near distance of 0 below; both calls leave the earlier
  // pair of 0.1 and 50 in place.
  camera_->setClipPlanes(5, 1);
  camera_->setClipPlanes(0, 10);
  EXPECT_EQ(camera_->nearClipPlane(), 0.1f);
  EXPECT_EQ(camera_->farClipPlane(), 50);
}

}  // namespace
}  // namespace gw::test
