// RenderSystem: the World's renderer, added to the World as a frame system. At the start of a
// frame it pumps the window's events (engine/platform/detail/sdl_event_hub.h); at the render
// step it draws the active and persistent scenes as the main camera sees them, then the 2D
// overlays. Two
// backends: a window with an OpenGL 3.3 core context, or headless, where every rendering
// component exists and nothing is drawn. Add it before the input system, so input sees the
// events of the same frame. One window per process.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/window_state.h"
#include "engine/render/image.h"
#include "engine/render/overlay.h"
#include "engine/scene/world.h"

namespace gw {

namespace detail {
class RenderBackend;
class FrameBuilder;
}  // namespace detail

struct WindowSettings {
  std::string title = "Gridwright";
  int width = 1280;  // window size in points; the drawable may be larger on high-DPI screens
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;
  // Where the player left the window, and its size there; used in place of the size above when
  // its title bar lies on a display. A window on SDL's offscreen driver takes neither this nor
  // the fullscreen and vsync wishes (WindowState).
  std::optional<WindowPlacement> placement = std::nullopt;
};

// Low draws the sun's light and a flat ambient; High adds the sun's shadows, a sky-and-ground
// ambient, edges on boxy meshes, distance haze towards the horizon and multisampling.
enum class RenderQuality { Low, High };

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;  // mesh copies drawn
};

class RenderSystem final : public FrameSystem {
 public:
  static std::unique_ptr<RenderSystem> createHeadless(int width = 1280, int height = 720);
  // Null when there is no display or no OpenGL 3.3 core context; `error` then holds one line
  // saying which.
  static std::unique_ptr<RenderSystem> createWindowed(const WindowSettings& settings, std::string& error);
  ~RenderSystem() override;

  // The render system of the current World, or null.
  static RenderSystem* current();

  bool isHeadless() const;
  RenderStats lastFrameStats() const;

  // Low until set; a headless run keeps what it is told and draws nothing either way.
  RenderQuality quality() const { return quality_; }
  void setQuality(RenderQuality quality);
  // What the driver calls its renderer (GL_RENDERER); empty when headless.
  const std::string& rendererName() const;
  // A renderer that runs on the CPU (llvmpipe, softpipe, SwiftShader), where High costs most.
  bool isSoftwareRenderer() const;

  void beginFrame() override;
  void render() override;

  // The last frame drawn, read back from the GPU. Headless runs and runs that drew nothing yet
  // give nullopt with a warning.
  std::optional<PixelImage> captureFrame();
  // The scene as the main camera sees it now, drawn afresh without the overlays (the UI), at the
  // window's size; the frame last drawn is left alone. Headless runs give nullopt with a warning.
  std::optional<PixelImage> captureScene();
  // captureFrame() written as a PNG; false, with one error line, when there is no frame or the
  // write fails.
  bool saveScreenshot(const std::filesystem::path& file);
  // Waits until the GPU has finished everything sent so far (benchmarks).
  void finishGpuWork();

  void addOverlay(OverlayPass& pass);
  void removeOverlay(OverlayPass& pass);

 private:
  explicit RenderSystem(std::unique_ptr<detail::RenderBackend> backend);
  std::optional<PixelImage> readFrame(std::string& whyNot);

  std::unique_ptr<detail::RenderBackend> backend_;
  std::unique_ptr<detail::FrameBuilder> builder_;
  std::vector<OverlayPass*> overlays_;
  RenderQuality quality_ = RenderQuality::Low;
  bool warnedNoCamera_ = false;
};

}  // namespace gw
