#pragma once
// Pixel tests against the real OpenGL backend, with no display: SDL's offscreen driver gives a
// Mesa context. Each test gets a fresh World with a small window-less RenderSystem and a main
// camera at (0, 0, -5) looking along +z.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "tests/support/test_world.h"

namespace gw::test {

inline constexpr int kFrameWidth = 160;
inline constexpr int kFrameHeight = 120;

class OffscreenRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto system = RenderSystem::createWindowed(
        {.title = "render test", .width = kFrameWidth, .height = kFrameHeight, .vsync = false}, error);
    ASSERT_TRUE(system) << error;
    render_ = system.get();
    t_.world().addSystem(std::move(system));
    GameObject& cameraObject = t_.spawn("Camera");
    cameraObject.setTag(Camera::kMainCameraTag);
    cameraObject.transform().setPosition({0, 0, -5});
    camera_ = cameraObject.addComponent<Camera>();
    RenderSettings::current().setSky(SkyGradient::solid(kSky));
  }

  // Steps one frame and reads it back; the driver must not have reported any error.
  PixelImage drawFrame() {
    LogCapture log;
    t_.step();
    EXPECT_FALSE(log.contains("OpenGL reported")) << "the frame misused OpenGL";
    std::optional<PixelImage> image = render_->captureFrame();
    EXPECT_TRUE(image.has_value());
    return image.value_or(PixelImage{});
  }

  Rgba8 pixelAt(const PixelImage& image, Vec3 world) const {
    const Vec3 screen = camera_->worldToScreenPoint(world);
    return image.pixelAtScreenPoint(screen.x, screen.y);
  }

  static std::shared_ptr<Material> unlit(Color color, bool transparent = false) {
    auto material = std::make_shared<Material>(Shader::find(transparent ? "Unlit/Transparent" : "Unlit/Color"));
    material->setColor(color);
    return material;
  }

  static constexpr Color kSky{0.2f, 0.2f, 0.2f, 1};

  TestWorld t_;
  RenderSystem* render_ = nullptr;
  Camera* camera_ = nullptr;
};

// Channels within `tolerance` of the expected 8-bit values.
inline ::testing::AssertionResult near(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
  const auto off = [&](int a, int e) { return std::abs(a - e) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) || off(actual.a, expected.a))
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ")";
  return ::testing::AssertionSuccess();
}

inline Rgba8 toRgba8(Color c) {
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace gw::test
