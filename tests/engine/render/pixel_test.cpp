// What the OpenGL backend draws, read back from the frame: colours, depth, blending, lighting,
// texture mirroring, lines and the overlay.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "tests/engine/render/offscreen_render.h"

namespace gw::test {
namespace {

// Adds scene building to the offscreen fixture. A test places primitives, renders with drawFrame
// and compares the pixel under a chosen world point, so expected positions follow the camera
// instead of being fixed pixel numbers.
class PixelTest : public OffscreenRenderTest {
 protected:
  MeshRenderer& spawnPrimitive(PrimitiveType type, Vec3 position, std::shared_ptr<Material> material) {
    GameObject* object = createPrimitive(type, "Primitive");
    object->transform().setPosition(position);
    auto* renderer = object->getComponent<MeshRenderer>();
    // The material is set as shared, so several primitives can hold the same object until one of
    // them asks for its own through material().
    renderer->setSharedMaterial(std::move(material));
    return *renderer;
  }
  MeshRenderer& cube(Vec3 position, std::shared_ptr<Material> material) {
    return spawnPrimitive(PrimitiveType::Cube, position, std::move(material));
  }
};

TEST_F(PixelTest, OpaqueCubeShowsItsColourOverTheSky) {
  cube({0, 0, 0}, unlit(Color::red()));
  const PixelImage frame = drawFrame();
  ASSERT_EQ(frame.width, kFrameWidth);
  ASSERT_EQ(frame.height, kFrameHeight);
  // The cube is one unit wide, so its front face lies at z = -0.5 and the probe is the centre of
  // that face.
  EXPECT_TRUE(near(pixelAt(frame, {0, 0, -0.5f}), {255, 0, 0, 255}));
  EXPECT_TRUE(near(frame.pixel(2, 2), toRgba8(kSky)));
}

TEST_F(PixelTest, NearerOpaqueSurfaceHidesFartherOneWhateverTheOrder) {
  cube({0.3f, 0, 0}, unlit(Color::green()));  // nearer, created first
  cube({0, 0, 2}, unlit(Color::red()));
  const PixelImage frame = drawFrame();
  EXPECT_TRUE(near(pixelAt(frame, {0.3f, 0, -0.5f}), {0, 255, 0, 255}));
  // The green cube's left side is at x = -0.2. The ray to this probe passes x = -0.28 at the green
  // front face and x = -0.34 at its back, so it misses green and reaches the red face at z = 1.5.
  EXPECT_TRUE(near(pixelAt(frame, {-0.4f, 0, 1.5f}), {255, 0, 0, 255}));  // beside the green cube
}

TEST_F(PixelTest, TransparentCubeBlendsWithWhatLiesBehindIt) {
  // Created before the opaque cube it covers: transparency is drawn after everything opaque.
  cube({0, 0, -2}, unlit({0, 0, 1, 0.5f}, true));
  cube({0, 0, 1}, unlit(Color::red()));
  const PixelImage frame = drawFrame();
  // Half blue over red gives 0.5 of each, and 0.5 * 255 rounds to 128.
  EXPECT_TRUE(near(pixelAt(frame, {0, 0, 0.5f}), {128, 0, 128, 255}));
  // Over the sky it blends with the sky, and the frame stays opaque.
  EXPECT_TRUE(near(pixelAt(frame, {0.45f, 0.45f, -2.5f}), toRgba8({0.1f, 0.1f, 0.6f, 1})));
}

TEST_F(PixelTest, TransparentSurfacesBlendFarToNear) {
  // Creation order is the reverse of the order needed for blending. Far to near gives (0.55, 0.05,
  // 0.3); drawing in creation order would give (0.3, 0.05, 0.55), so the probe tells the two
  // apart.
  cube({0, 0, -2}, unlit({1, 0, 0, 0.5f}, true));  // nearer
  cube({0, 0, 0}, unlit({0, 0, 1, 0.5f}, true));
  const PixelImage frame = drawFrame();
  // sky -> blue at half -> red at half on top
  const Color behind{0.1f, 0.1f, 0.6f, 1};
  EXPECT_TRUE(
      near(pixelAt(frame, {0, 0, -2.5f}), toRgba8({0.5f + behind.r * 0.5f, behind.g * 0.5f, behind.b * 0.5f, 1})));
}

TEST_F(PixelTest, DiffuseLightBrightensFacesTurnedToItAndAmbientLightsTheRest) {
  RenderSettings::current().setAmbientLight({0.2f, 0.2f, 0.2f, 1});
  GameObject& sun = t_.spawn("Sun");
  sun.transform().setRotation(Quat::lookRotation(Vec3::forward()));  // shines along +z, onto the front face
  sun.addComponent<Light>()->setIntensity(0.5f);
  auto lit = std::make_shared<Material>(Shader::find("Legacy Shaders/Diffuse"));
  cube({0, 0, 0}, lit);
  camera_->transform().setPosition({0, 0, -5});
  const PixelImage front = drawFrame();
  // The light falls straight on the face and adds its full intensity: 0.2 ambient + 0.5 = 0.7.
  EXPECT_TRUE(near(pixelAt(front, {0, 0, -0.5f}), toRgba8({0.7f, 0.7f, 0.7f, 1})));

  sun.transform().setRotation(Quat::lookRotation(Vec3::back()));  // now it lights the back face only
  const PixelImage back = drawFrame();
  // The front face now points away from the light, whose share must stop at zero rather than
  // subtract from the ambient 0.2.
  EXPECT_TRUE(near(pixelAt(back, {0, 0, -0.5f}), toRgba8({0.2f, 0.2f, 0.2f, 1})));
}

TEST_F(PixelTest, NegativeTextureScaleMirrorsTheTexture) {
  // A two-texel "arrow": red on the left half, blue on the right.
  auto arrow = std::make_shared<Texture>(2, 1);
  arrow->setPixel(0, 0, Color::red());
  arrow->setPixel(1, 0, Color::blue());
  // Point filtering keeps the two texels from mixing, so each half of the quad has one pure colour
  // to compare.
  arrow->setFilter(TextureFilter::Point);
  auto material = unlit(Color::white());
  material->setMainTexture(arrow);
  MeshRenderer& quad = spawnPrimitive(PrimitiveType::Quad, {0, 0, 0}, material);
  // The quad now spans x = -1.5 to 1.5, which puts the probes at -0.75 and 0.75 in the middle of
  // each half.
  quad.transform().setLocalScale({3, 3, 1});

  const PixelImage plain = drawFrame();
  EXPECT_TRUE(near(pixelAt(plain, {-0.75f, 0, 0}), {255, 0, 0, 255}));
  EXPECT_TRUE(near(pixelAt(plain, {0.75f, 0, 0}), {0, 0, 255, 255}));

  // At the left probe u = 0.25 becomes -0.25, which repeats as 0.75 and lands in the blue half.
  quad.material()->setMainTextureScale({-1, 1});
  const PixelImage mirrored = drawFrame();
  EXPECT_TRUE(near(pixelAt(mirrored, {-0.75f, 0, 0}), {0, 0, 255, 255}));
  EXPECT_TRUE(near(pixelAt(mirrored, {0.75f, 0, 0}), {255, 0, 0, 255}));
}

TEST_F(PixelTest, TintingOneRenderersMaterialLeavesTheOthersSharingItAlone) {
  auto shared = unlit(Color::white());
  MeshRenderer& left = cube({-1, 0, 0}, shared);
  cube({1, 0, 0}, shared);
  // material() gives this renderer its own copy before the colour changes. Writing to the shared
  // object instead would tint the right cube too.
  left.material()->setColor({0, 1, 0.5f, 1});
  const PixelImage frame = drawFrame();
  EXPECT_TRUE(near(pixelAt(frame, {-1, 0, -0.5f}), {0, 255, 128, 255}));
  EXPECT_TRUE(near(pixelAt(frame, {1, 0, -0.5f}), {255, 255, 255, 255}));
}

TEST_F(PixelTest, IdenticalCubesAreDrawnInOneInstancedCallEachInItsOwnColour) {
  auto shared = unlit(Color::white());
  const std::array<Color, 3> colours = {Color::red(), Color::green(), Color::blue()};
  // Lays the cubes out ten to a row, 0.25 apart. At a size of 0.2 they leave gaps of 0.05, so no
  // cube covers a neighbour's front face.
  const auto centre = [](int i) {
    return Vec3{static_cast<float>(i % 10) * 0.25f - 1.1f, static_cast<float>(i / 10) * 0.25f - 1.1f, 0};
  };
  for (int i = 0; i < 100; ++i) {
    MeshRenderer& r = cube(centre(i), shared);
    r.transform().setLocalScale(Vec3::one() * 0.2f);
    r.material()->setColor(colours[static_cast<std::size_t>(i) % colours.size()]);  // own copies, same look otherwise
  }
  const PixelImage frame = drawFrame();
  // The hundred materials are separate objects that differ just in colour, so batching has to
  // compare their contents, not their addresses, and carry the colour per instance.
  EXPECT_EQ(render_->lastFrameStats().drawCalls, 1);
  EXPECT_EQ(render_->lastFrameStats().instances, 100);
  // The samples cover all three colours and both ends of the grid; 55 % 3 = 1 is green and 99 % 3
  // = 0 is red. The probe moves 0.1 towards the camera, half a cube, to reach the front face.
  for (int i : {0, 1, 2, 55, 99})
    EXPECT_TRUE(near(pixelAt(frame, centre(i) - Vec3{0, 0, 0.1f}), toRgba8(colours[static_cast<std::size_t>(i) % 3])))
        << i;
}

TEST_F(PixelTest, LineIsAsWideAsItsWidthFromStartToEnd) {
  GameObject& wire = t_.spawn("Wire");
  auto* line = wire.addComponent<LineRenderer>();
  line->setPositions({{-3, 0, 0}, {3, 0, 0}});
  line->setStartWidth(0.5f);
  line->setEndWidth(0.5f);
  line->setSharedMaterial(unlit(Color::yellow()));
  const PixelImage frame = drawFrame();
  const Rgba8 yellow = toRgba8(Color::yellow());
  // A width of 0.5 puts the edges at y = 0.25 and -0.25, so the probes at 0.2 lie just inside and
  // those at 0.3 just outside.
  EXPECT_TRUE(near(pixelAt(frame, {0, 0.2f, 0}), yellow));
  EXPECT_TRUE(near(pixelAt(frame, {0, -0.2f, 0}), yellow));
  EXPECT_TRUE(near(pixelAt(frame, {0, 0.3f, 0}), toRgba8(kSky)));
  EXPECT_TRUE(near(pixelAt(frame, {0, -0.3f, 0}), toRgba8(kSky)));
}

// A width in pixels: as thick on the screen one unit from the eye as twenty units away.
TEST_F(PixelTest, LineWidthInPixelsIsTheSameNearAndFar) {
  constexpr float kPixels = 4;
  const auto addLine = [&](const char* name, Vec3 from, Vec3 to) {
    auto* line = t_.spawn(name).addComponent<LineRenderer>();
    line->setPositions({from, to});
    line->setWidthInPixels(true);
    line->setStartWidth(kPixels);
    line->setEndWidth(kPixels);
    line->setSharedMaterial(unlit(Color::yellow()));
  };
  // The camera is at z = -5, so this line is 1 unit ahead and the next one 20. Their heights over
  // distance are 0.3 and -0.15, which keeps them apart on the screen as two separate runs.
  addLine("Near", {-3, 0.3f, -4}, {3, 0.3f, -4});
  addLine("Far", {-40, -3, 15}, {40, -3, 15});
  const PixelImage frame = drawFrame();
  const Rgba8 yellow = toRgba8(Color::yellow());
  // Yellow runs down the middle column, top to bottom.
  std::vector<int> runs;
  bool inRun = false;
  for (int y = 0; y < frame.height; ++y) {
    // The wide tolerance of 40 still counts a pixel whose yellow is slightly off, while the grey
    // sky stays far outside it.
    const bool lit = near(frame.pixel(frame.width / 2, y), yellow, 40);
    // A run opens at the first lit pixel after an unlit one, so back() below has an element
    // whenever the pixel is lit.
    if (lit && !inRun) runs.push_back(0);
    if (lit) ++runs.back();
    inRun = lit;
  }
  ASSERT_EQ(runs.size(), 2u) << "both lines cross the middle column";
  // One pixel of slack allows for line edges that fall between pixel centres.
  for (int run : runs) EXPECT_NEAR(run, kPixels, 1);
}

// Draws a green square from (10, 10) to (40, 40) and records the canvas size for the test to
// check. The one-pixel image is fully opaque, so the colour comes from the vertices alone.
class SolidSquareOverlay final : public OverlayPass {
 public:
  void drawOverlay(OverlayCanvas& canvas) override {
    size = canvas.size();
    const std::uint8_t white = 255;
    // The image points at a local byte, so its data has to be consumed before drawOverlay returns.
    const OverlayImage pixel{1, 1, OverlayImage::Format::Alpha8, 1, 1, &white};
    const OverlayVertex v[4] = {{{10, 10}, {0, 0}, {0, 255, 0, 255}},
                                {{40, 10}, {1, 0}, {0, 255, 0, 255}},
                                {{40, 40}, {1, 1}, {0, 255, 0, 255}},
                                {{10, 40}, {0, 1}, {0, 255, 0, 255}}};
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    // The clip ends at x = 25, leaving the square visible from x = 10 to 25.
    canvas.drawTriangles(pixel, v, indices, Rect{0, 0, 25, 200});  // clips the right part away
  }
  Vec2 size;
};

TEST_F(PixelTest, OverlayDrawsInScreenPixelsAboveTheSceneWithinItsClip) {
  cube({0, 0, 0}, unlit(Color::red()));
  SolidSquareOverlay overlay;
  render_->addOverlay(overlay);
  const PixelImage frame = drawFrame();
  // The overlay is a local that is destroyed before the fixture's renderer, so it is taken out
  // while it still exists.
  render_->removeOverlay(overlay);
  EXPECT_EQ(overlay.size, (Vec2{kFrameWidth, kFrameHeight}));
  EXPECT_TRUE(near(frame.pixelAtScreenPoint(15, 15), {0, 255, 0, 255}));
  // x = 35 is inside the square but beyond the clip, while the next probe at (5, 5) is inside the
  // clip but outside the square.
  EXPECT_TRUE(near(frame.pixelAtScreenPoint(35, 15), toRgba8(kSky)));  // clipped
  EXPECT_TRUE(near(frame.pixelAtScreenPoint(5, 5), toRgba8(kSky)));
}

// Covers the whole screen, as a window over the view does.
class CoveringOverlay final : public OverlayPass {
 public:
  void drawOverlay(OverlayCanvas& canvas) override {
    const std::uint8_t white = 255;
    const OverlayImage pixel{2, 1, OverlayImage::Format::Alpha8, 1, 1, &white};
    const Vec2 size = canvas.size();
    // The corners come from the canvas size, so the quad covers the view whatever the frame's
    // dimensions are.
    const OverlayVertex v[4] = {{{0, 0}, {0, 0}, {0, 0, 255, 255}},
                                {{size.x, 0}, {1, 0}, {0, 0, 255, 255}},
                                {{size.x, size.y}, {1, 1}, {0, 0, 255, 255}},
                                {{0, size.y}, {0, 1}, {0, 0, 255, 255}}};
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    canvas.drawTriangles(pixel, v, indices, Rect{0, 0, size.x, size.y});
  }
};

// A picture of the scene alone: the scene as it stands now, drawn without the overlay over it,
// while the frame last drawn (what a screenshot writes) stays as it was.
TEST_F(PixelTest, ASceneCaptureLeavesTheOverlaysOutAndTheLastFrameAlone) {
  MeshRenderer& red = cube({0, 0, 0}, unlit(Color::red()));
  CoveringOverlay overlay;
  render_->addOverlay(overlay);
  const PixelImage frame = drawFrame();
  ASSERT_TRUE(near(pixelAt(frame, {0, 0, 0}), {0, 0, 255, 255})) << "the overlay covers the cube";
  // Moved after the frame was drawn, so the capture below must render the scene anew. A copy of
  // the old frame would not show the cube at x = 1.5.
  red.transform().setPosition({1.5f, 0, 0});

  LogCapture log;
  const std::optional<PixelImage> scene = render_->captureScene();
  ASSERT_TRUE(scene.has_value());
  EXPECT_FALSE(log.contains("OpenGL reported")) << "the capture misused OpenGL";
  EXPECT_EQ(scene->width, frame.width);
  EXPECT_EQ(scene->height, frame.height);
  EXPECT_TRUE(near(pixelAt(*scene, {1.5f, 0, 0}), toRgba8(Color::red()))) << "where the cube is now";
  // The moved cube spans x = 1 to 2, so the origin, where it stood before, shows sky.
  EXPECT_TRUE(near(pixelAt(*scene, {0, 0, 0}), toRgba8(kSky)));
  const std::optional<PixelImage> last = render_->captureFrame();
  ASSERT_TRUE(last.has_value());
  // Compares every byte: the scene capture must not write over the stored frame, which still has
  // the overlay on top.
  EXPECT_EQ(last->rgba, frame.rgba) << "the last frame is left alone";

  const PixelImage next = drawFrame();
  // Blue at the cube's new place shows that the capture left the overlay registered instead of
  // dropping it.
  EXPECT_TRUE(near(pixelAt(next, {1.5f, 0, 0}), {0, 0, 255, 255})) << "frames after it draw as before";
  render_->removeOverlay(overlay);
}

TEST_F(PixelTest, ScreenshotFileHoldsTheFrame) {
  cube({0, 0, 0}, unlit(Color::red()));
  const PixelImage frame = drawFrame();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "gw_render_test_screenshot.png";
  ASSERT_TRUE(render_->saveScreenshot(file));
  const std::optional<PixelImage> read = readImageFile(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, frame.width);
  // PNG is lossless, so the bytes must match exactly and no tolerance is needed.
  EXPECT_EQ(read->rgba, frame.rgba);
}

TEST_F(PixelTest, ScreenshotIntoAMissingFolderFailsWithOneError) {
  cube({0, 0, 0}, unlit(Color::red()));
  drawFrame();
  // Starts after the frame is drawn, so the single error counted below comes from the failed save.
  LogCapture log;
  EXPECT_FALSE(render_->saveScreenshot("/nonexistent-folder/sub/shot.png"));
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace gw::test
