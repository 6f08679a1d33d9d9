// The headless renderer: every rendering component exists and runs, nothing is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/log.h"
#include "engine/render/animation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "tests/support/test_world.h"

namespace gw::test {
namespace {

TEST(HeadlessRenderTest, SceneWithEveryRenderingComponentRunsAndDrawsNothing) {
  TestWorld t;
  t.world().addSystem(RenderSystem::createHeadless(320, 200));
  RenderSystem* render = RenderSystem::current();
  // Stops the test here on null, since the pointer is dereferenced from the next line on.
  ASSERT_NE(render, nullptr);
  EXPECT_TRUE(render->isHeadless());
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 200);

  GameObject& cameraObject = t.spawn("Camera");
  cameraObject.setTag(Camera::kMainCameraTag);
  cameraObject.addComponent<Camera>();
  t.spawn("Sun").addComponent<Light>();
  GameObject* cube = createPrimitive(PrimitiveType::Cube, "Cube");
  // A transparent shader sends the cube through the blended path as well, and the shader lookup
  // has to work without a graphics context.
  cube->getComponent<MeshRenderer>()->material()->setShader(Shader::find("Legacy Shaders/Transparent/Diffuse"));
  auto* line = t.spawn("Wire").addComponent<LineRenderer>();
  line->setPositions({{0, 0, 0}, {1, 1, 1}});
  auto clip = std::make_shared<AnimationClip>("spin", WrapMode::Loop);
  clip->addRotationKey("", 1, Quat::euler(0, 90, 0));
  auto* animation = cube->addComponent<Animation>();
  animation->addClip(clip);
  animation->play("spin");

  t.step(10);
  EXPECT_EQ(render->lastFrameStats().drawCalls, 0);
  EXPECT_GT(angle(cube->transform().rotation(), Quat::identity()), 1);  // animation still runs

  // Created after the frames have run, so the counts below cover just the capture and screenshot
  // calls.
  LogCapture log;
  EXPECT_FALSE(render->captureFrame().has_value());
  EXPECT_FALSE(render->captureScene().has_value());
  // The two refused captures give one warning each, while the refused screenshot below is reported
  // as an error.
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
  EXPECT_FALSE(render->saveScreenshot("/tmp/gw_headless_never_written.png"));
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.contains("headless"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/gw_headless_never_written.png"));
}

// A PNG whose header claims a huge width: decoding it would take gigabytes.
std::string pngClaimingWidth(std::uint32_t width) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "gw_small.png";
  // A real one-pixel PNG is the starting point, so everything but the patched width is well formed
  // in layout.
  writePng(PixelImage{1, 1, {0, 0, 0, 255}}, file);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  // The width starts at byte 16, after the 8-byte signature and the 4-byte length and 4-byte type
  // of the first chunk. 100000 is 0x000186A0, so the bytes written are 00, 01, 86 and A0.
  for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));  // IHDR width, big-endian
  return bytes;
}

TEST(HeadlessRenderTest, MissingDamagedOrHugeTextureFileGivesNullWithOneWarning) {
  const std::filesystem::path damaged = std::filesystem::temp_directory_path() / "gw_damaged_texture.png";
  const std::filesystem::path huge = std::filesystem::temp_directory_path() / "gw_huge_texture.png";
  // The file begins like a PNG signature and then turns to plain text, so a look at the first four
  // bytes alone would accept it.
  std::ofstream(damaged) << "\x89PNG not really";
  std::ofstream(huge, std::ios::binary) << pngClaimingWidth(100000);
  // The three files fail in different ways: absent, undecodable and too large. A new LogCapture in
  // each pass keeps the warning count per file.
  for (const std::filesystem::path& file : {std::filesystem::path("/nonexistent/arrow.png"), damaged, huge}) {
    LogCapture log;
    EXPECT_EQ(Texture::loadFile(file), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u) << file;
    EXPECT_TRUE(log.contains(file.string()));
  }
  std::filesystem::remove(damaged);
  std::filesystem::remove(huge);
}

TEST(HeadlessRenderTest, TextureFileIsReadBottomRowFirst) {
  PixelImage image{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};  // top red, bottom blue
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "gw_two_rows.png";
  ASSERT_TRUE(writePng(image, file));
  const auto texture = Texture::loadFile(file);
  // Removed before the assertion, which would leave the function on failure and the file on disk.
  std::filesystem::remove(file);
  ASSERT_NE(texture, nullptr);
  // PixelImage stores the top row first and Texture counts rows from the bottom, so row 0 must be
  // the second pixel written, the blue one.
  EXPECT_EQ(texture->pixel(0, 0), Color::blue());
  EXPECT_EQ(texture->pixel(0, 1), Color::red());
}

}  // namespace
}  // namespace gw::test
