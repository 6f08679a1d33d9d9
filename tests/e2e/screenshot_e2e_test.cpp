// The demo scene drawn by the real executable, under Xvfb and with SDL's offscreen driver: the
// screenshot's pixels are where the scene's layout says, in the colours its lighting gives.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/demo_scene.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/e2e/run_gridwright.h"
#include "tests/support/test_world.h"

namespace gw::e2e {
namespace {

namespace demo = app::demo;

struct Display {
  const char* name;
  std::string launcher;
  bool available;
  friend void PrintTo(const Display& c, std::ostream* os) { *os << c.name; }
};

// The diffuse shading the renderer applies: albedo x (ambient + light x n.l).
Color lit(Color albedo, Vec3 normal) {
  const Vec3 towardsLight = -(Quat::euler(demo::kLightEuler) * Vec3::forward());
  const float diffuse = std::max(dot(normal, towardsLight), 0.0f);
  const auto channel = [&](float a, float ambient, float light) { return a * (ambient + light * diffuse); };
  return {channel(albedo.r, demo::kAmbient.r, demo::kLightColor.r),
          channel(albedo.g, demo::kAmbient.g, demo::kLightColor.g),
          channel(albedo.b, demo::kAmbient.b, demo::kLightColor.b), 1};
}

Color mix(Color over, Color under, float alpha) {
  return {over.r * alpha + under.r * (1 - alpha), over.g * alpha + under.g * (1 - alpha),
          over.b * alpha + under.b * (1 - alpha), 1};
}

::testing::AssertionResult near(Rgba8 actual, Color expected, int tolerance = 4) {
  const auto channel = [](float v) { return static_cast<int>(std::lround(clamp01(v) * 255)); };
  const int want[3] = {channel(expected.r), channel(expected.g), channel(expected.b)};
  const int got[3] = {actual.r, actual.g, actual.b};
  for (int i = 0; i < 3; ++i)
    if (std::abs(got[i] - want[i]) > tolerance)
      return ::testing::AssertionFailure() << "got (" << got[0] << ", " << got[1] << ", " << got[2] << "), expected ("
                                           << want[0] << ", " << want[1] << ", " << want[2] << ")";
  return ::testing::AssertionSuccess();
}

int brightness(Rgba8 p) { return (p.r + p.g + p.b) / 3; }

// Where the demo scene's points land on a screen of the screenshot's size: the scene built
// again, headless, as the executable built it.
class DemoLayout {
 public:
  DemoLayout(int width, int height) {
    t_.world().addSystem(RenderSystem::createHeadless(width, height));
    UiSystem::install(t_.world()).setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    t_.world().setBuildList({demo::scene()});
    t_.world().loadSceneNow(0);
  }
  // A widget's rectangle on the screen, origin bottom left.
  Rect widget(std::string_view name) {
    for (GameObject* root : t_.world().activeScene().rootObjects())
      for (const RectTransform* r : root->getComponentsInChildren<RectTransform>())
        if (r->gameObject().name() == name) return r->screenBounds();
    return {};
  }
  Rgba8 pixel(const PixelImage& image, Vec3 world) const {
    const Vec3 screen = Camera::main()->worldToScreenPoint(world);
    return image.pixelAtScreenPoint(screen.x, screen.y);
  }

 private:
  test::TestWorld t_;
};

// A point on a sign at texture coordinate u along the arrow, on its middle line.
Vec3 onSign(Vec3 signPosition, float u) { return signPosition + Vec3{(u - 0.5f) * demo::kSignScale.x, 0, 0}; }

class ScreenshotE2eTest : public ::testing::TestWithParam<Display> {};

TEST_P(ScreenshotE2eTest, DemoSceneShowsGroundCubesBlendingAMirroredSignAndItsPanel) {
  const Display& display = GetParam();
  if (!display.available) GTEST_SKIP() << display.name << " is not installed";
  const std::string name = std::string("screenshot_") + display.name;
  const std::filesystem::path shot = workFile(name, "demo.png");
  const RunResult run = runGridwright(name,
                                      {"--scene", "Demo", "--frames", "10", "--seed", "1", "--screenshot",
                                       shot.string(), "--data-dir", workFile(name, "data")},
                                      display.launcher);
  ASSERT_EQ(run.exitCode, 0) << (run.stderrLines.empty() ? "" : run.stderrLines.back());
  const std::optional<PixelImage> image = readImageFile(shot);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);
  DemoLayout layout(image->width, image->height);

  EXPECT_TRUE(near(image->pixelAtScreenPoint(640, 4), lit(demo::kGroundColor, Vec3::up()))) << "ground, bottom centre";

  const Vec3 front = Vec3::back();  // the faces turned to the camera
  const Color redFront = lit(demo::kRedCubeColor, front);
  const Vec3 redFace = demo::kRedCubePosition + Vec3{0, 0, -0.5f};
  EXPECT_TRUE(near(layout.pixel(*image, redFace + Vec3{-0.35f, 0.35f, 0}), redFront)) << "red cube, uncovered corner";

  // Seen through the translucent cube: half its own lit colour, half the red face behind it.
  const Color translucentFront = lit(demo::kTranslucentColor, front);
  EXPECT_TRUE(near(layout.pixel(*image, redFace + Vec3{0.2f, -0.2f, 0}),
                   mix(translucentFront, redFront, demo::kTranslucentColor.a)))
      << "red cube behind the translucent one";

  // The arrow's head is near u = 1 and its tail leaves the board dark near u = 0.
  EXPECT_GT(brightness(layout.pixel(*image, onSign(demo::kPlainSignPosition, 0.85f))), 150);
  EXPECT_LT(brightness(layout.pixel(*image, onSign(demo::kPlainSignPosition, 0.1f))), 80);
  EXPECT_LT(brightness(layout.pixel(*image, onSign(demo::kMirroredSignPosition, 0.85f))), 80);
  EXPECT_GT(brightness(layout.pixel(*image, onSign(demo::kMirroredSignPosition, 0.1f))), 150);

  // The button's Cyrillic label: light glyph pixels on the button's blue, inside the label only.
  const Rect label = layout.widget("Label");
  ASSERT_GT(label.width, 0);
  int glyphPixels = 0;
  for (float y = label.yMin(); y < label.yMax(); y += 1)
    for (float x = label.xMin(); x < label.xMax(); x += 1)
      glyphPixels += brightness(image->pixelAtScreenPoint(x, y)) > 200;
  EXPECT_GT(glyphPixels, 150) << "the label's letters";
  EXPECT_LT(glyphPixels, label.width * label.height / 3) << "letters, not a white box";
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenshotE2eTest,
                         ::testing::Values(Display{"xvfb", xvfbLauncher("1280x720x24"), hasXvfb()},
                                           Display{"offscreen", "env SDL_VIDEODRIVER=offscreen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::e2e
