// What each render quality adds to a lit scene, read back from the frame: the sun's shadow on
// the ground, the seam between touching blocks, smoothed edges, and the outline a material may
// ask for at either quality.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "tests/engine/render/offscreen_render.h"

namespace gw::test {
namespace {

int brightness(Rgba8 c) { return c.r + c.g + c.b; }

class QualityTest : public OffscreenRenderTest, public ::testing::WithParamInterface<RenderQuality> {
 protected:
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    render_->setQuality(GetParam());
    RenderSettings::current().setAmbientLight({0.3f, 0.3f, 0.3f, 1});
    GameObject& sun = t_.spawn("Sun");
    sun.transform().setRotation(Quat::lookRotation({0.3f, -1, 0.2f}));
    sun.addComponent<Light>()->setIntensity(0.7f);
  }

  bool high() const { return GetParam() == RenderQuality::High; }

  MeshRenderer& litCube(Vec3 position, Color color = Color::white()) {
    GameObject* object = createPrimitive(PrimitiveType::Cube, "Cube");
    object->transform().setPosition(position);
    auto* renderer = object->getComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(Shader::find("Legacy Shaders/Diffuse"));
    material->setColor(color);
    renderer->setSharedMaterial(material);
    return *renderer;
  }

  // A lit ground at y = 0 and the camera above it, looking down at the origin at a slant.
  void groundAndCamera() {
    GameObject* ground = createPrimitive(PrimitiveType::Plane, "Ground");
    ground->getComponent<MeshRenderer>()->setSharedMaterial(
        std::make_shared<Material>(Shader::find("Legacy Shaders/Diffuse")));
    camera_->transform().setPositionAndRotation({0, 4, -4}, Quat::lookRotation(Vec3{0, -4, 4}));
  }
};

// The sun shines down at a slant; its shadow of a block held a unit above the ground falls
// where the ray from the sun through the block's centre meets the ground.
TEST_P(QualityTest, AtHighTheGroundUnderARaisedBlockIsDarkerThanBesideIt) {
  groundAndCamera();
  const Vec3 centre{0, 1.5f, 0};
  litCube(centre);
  const Vec3 down = Vec3{0.3f, -1, 0.2f}.normalized();
  const Vec3 shadow = centre + down * (centre.y / -down.y);
  const PixelImage frame = drawFrame();
  const int under = brightness(pixelAt(frame, shadow));
  const int beside = brightness(pixelAt(frame, shadow + Vec3{-1.5f, 0, 0}));
  if (high())
    EXPECT_LT(under, beside - 60) << "the shadow falls on the ground";
  else
    EXPECT_NEAR(under, beside, 3) << "Low draws no shadows";
  // Nothing else is shaded: not the ground past the shadow, not the block's own top, which
  // faces the sun as the ground does.
  EXPECT_NEAR(brightness(pixelAt(frame, shadow + Vec3{1.5f, 0, 0})), beside, 6);
  EXPECT_NEAR(brightness(pixelAt(frame, centre + Vec3{0, 0.5f, 0})), beside, 6);
}

// Two white cubes side by side make one white slab at Low; High darkens the seam between them.
TEST_P(QualityTest, TheSeamBetweenTwoTouchingCubesOfOneColourShowsAtHigh) {
  litCube({-0.5f, 0, 0});
  litCube({0.5f, 0, 0});
  camera_->transform().setPosition({0, 0, -3});
  const PixelImage frame = drawFrame();
  const int seam = brightness(pixelAt(frame, {0, 0, -0.5f}));
  const int face = brightness(pixelAt(frame, {-0.25f, 0, -0.5f}));
  EXPECT_GT(face, 100) << "the faces are drawn";
  if (high())
    EXPECT_LT(seam, face - 40);
  else
    EXPECT_NEAR(seam, face, 3);
}

// Along a slanted edge of a block over the sky, High blends the pixels the edge crosses; Low
// has only the block's colour and the sky's.
TEST_P(QualityTest, HighSmoothsTheEdgeOfABlockAgainstTheSky) {
  MeshRenderer& block = litCube({0, 0, 0});
  block.material()->setShader(Shader::find("Unlit/Color"));
  block.material()->setColor(Color::white());
  block.transform().setRotation(Quat::euler(0, 0, 30));
  const PixelImage frame = drawFrame();
  const int sky = brightness(toRgba8(kSky)), white = 3 * 255;
  int blended = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const int b = brightness(frame.pixel(x, y));
      if (b > sky + 30 && b < white - 30) ++blended;
    }
  if (high())
    EXPECT_GT(blended, 40) << "the block's outline is smoothed";
  else
    EXPECT_EQ(blended, 0);
}

// The outline is the material's, at either quality: a see-through block in front of an opaque
// one of the same colour keeps its edges, drawn light, so they read on a dark colour too.
TEST_P(QualityTest, AnOutlinedSeeThroughBlockShowsItsEdgesOverABlockOfItsColour) {
  camera_->transform().setPosition({0, 0, -3});
  litCube({0, 0, 1}, {0, 1, 0.5f, 1}).transform().setLocalScale(Vec3::one() * 3);
  MeshRenderer& ghost = litCube({0, 0, -1});
  ghost.material()->setShader(Shader::find("Legacy Shaders/Transparent/Diffuse"));
  ghost.material()->setColor({0, 1, 0.5f, 0.5f});
  const auto brightestAcross = [](const PixelImage& frame) {
    int brightest = 0;
    for (int x = 0; x < frame.width; ++x) brightest = std::max(brightest, brightness(frame.pixel(x, frame.height / 2)));
    return brightest;
  };
  const PixelImage plain = drawFrame();
  ghost.material()->setOutlined(true);
  const PixelImage outlined = drawFrame();
  EXPECT_TRUE(near(pixelAt(outlined, {0, 0, -1.5f}), pixelAt(plain, {0, 0, -1.5f}))) << "only the edges change";
  EXPECT_GT(brightestAcross(outlined), brightestAcross(plain) + 150);
}

INSTANTIATE_TEST_SUITE_P(Render, QualityTest, ::testing::Values(RenderQuality::Low, RenderQuality::High),
                         [](const auto& info) { return info.param == RenderQuality::High ? "High" : "Low"; });

}  // namespace
}  // namespace gw::test
