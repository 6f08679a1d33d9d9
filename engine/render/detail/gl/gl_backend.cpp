#include "engine/render/detail/gl/gl_backend.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/platform/log.h"
#include "engine/render/detail/gl/gl_frame_target.h"
#include "engine/render/detail/gl/gl_line_pass.h"
#include "engine/render/detail/gl/gl_mesh_cache.h"
#include "engine/render/detail/gl/gl_mesh_pass.h"
#include "engine/render/detail/gl/gl_overlay_canvas.h"
#include "engine/render/detail/gl/gl_shadow_pass.h"
#include "engine/render/detail/gl/gl_sky_pass.h"
#include "engine/render/detail/gl/gl_texture_cache.h"
#include "engine/render/detail/gl/sdl_gl_window.h"
#include "engine/render/detail/screen_size.h"

namespace gw::detail {
namespace {

// At most this many samples a pixel at High; more costs a software rasterizer dearly for little.
constexpr int kWantedSamples = 4;

int multisamplesOffered() {
  GLint samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &samples);
  return std::min<int>(samples, kWantedSamples);
}

// Draw order of one frame:
//   [High: the sun's depth into each shadow cascade] -> sky -> opaque meshes (instanced) ->
//   opaque lines -> transparent meshes and lines, far to near (depth tested, not written) ->
//   [High: the samples resolved into the frame target] -> overlays -> copy to the window -> swap
class GlBackend final : public RenderBackend {
 public:
  GlBackend(std::unique_ptr<SdlGlWindow> window, std::string& error)
      : window_(std::move(window)),
        sky_(error),
        meshPass_(error),
        shadowPass_(error),
        linePass_(error),
        overlay_(error, textures_),
        samples_(multisamplesOffered()),
        rendererName_(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {}

  bool valid() const {
    return sky_.valid() && meshPass_.valid() && shadowPass_.valid() && linePass_.valid() && overlay_.valid();
  }

  bool isHeadless() const override { return false; }
  void pumpEvents() override { window_->pumpEvents(); }
  void drawFrame(const FrameData& frame, std::span<OverlayPass* const> overlays) override;
  std::optional<PixelImage> readFrame() override { return target_.read(); }
  std::optional<PixelImage> drawSceneAlone(const FrameData& frame) override;
  void finish() override { glFinish(); }
  RenderStats stats() const override { return stats_; }
  void setQuality(RenderQuality quality) override { quality_ = quality; }
  const std::string& rendererName() const override { return rendererName_; }
  int samples() const { return samples_; }

 private:
  // Into `plain`, through the multisampled target at High; leaves `plain` bound.
  void drawSkyAndScene(const FrameData& frame, GlFrameTarget& plain, int width, int height);
  void drawScene(const FrameData& frame, const ShadowCascades* shadows);
  void drawTransparent(const FrameData& frame);
  void drawOverlays(std::span<OverlayPass* const> overlays, int width, int height);
  void reportGlError();

  std::unique_ptr<SdlGlWindow> window_;  // first in, last out: the context outlives every GL object
  GlFrameTarget target_;
  GlFrameTarget sceneTarget_;   // for pictures of the scene alone, made between frames
  GlFrameTarget multisampled_;  // High draws the scene here, then resolves it
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GlSkyPass sky_;
  GlMeshPass meshPass_;
  GlShadowPass shadowPass_;
  GlLinePass linePass_;
  GlOverlayCanvas overlay_;
  int samples_;
  std::string rendererName_;
  RenderQuality quality_ = RenderQuality::Low;
  RenderStats stats_;
  bool reportedGlError_ = false;
};

void GlBackend::drawFrame(const FrameData& frame, std::span<OverlayPass* const> overlays) {
  int width = 1, height = 1;
  window_->drawableSize(width, height);
  width = std::max(width, 1);  // a minimised window has no pixels, the target still needs one
  height = std::max(height, 1);
  setScreenSize(width, height);
  stats_ = {};
  drawSkyAndScene(frame, target_, width, height);
  drawOverlays(overlays, width, height);
  target_.presentToWindow();
  window_->swap();
  meshes_.sweep();
  textures_.sweep();
  reportGlError();
}

// At the window's size, as the frame would be drawn; the stats stay those of the last frame.
std::optional<PixelImage> GlBackend::drawSceneAlone(const FrameData& frame) {
  int width = 1, height = 1;
  window_->drawableSize(width, height);
  const RenderStats frameStats = stats_;
  drawSkyAndScene(frame, sceneTarget_, std::max(width, 1), std::max(height, 1));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  stats_ = frameStats;
  reportGlError();
  return sceneTarget_.read();
}

void GlBackend::drawSkyAndScene(const FrameData& frame, GlFrameTarget& plain, int width, int height) {
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  meshPass_.upload(frame);
  const bool high = quality_ == RenderQuality::High;
  std::optional<ShadowCascades> shadows;
  if (high && frame.view) {
    shadows = fitShadowCascades(frame.view->view, frame.view->projection, frame.lighting.towardsLight);
    stats_.drawCalls += shadowPass_.draw(frame, *shadows, meshPass_.instanceBuffer(), meshes_);
  }
  plain.bindForDrawing(width, height);
  const bool multisampled = high && samples_ > 1;
  if (multisampled) multisampled_.bindForDrawing(width, height, samples_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  sky_.draw(frame);
  if (frame.view) drawScene(frame, shadows ? &*shadows : nullptr);
  if (multisampled) multisampled_.resolveInto(plain);
}

// Once per run: a driver error means a bug of ours, and it would repeat every frame.
void GlBackend::reportGlError() {
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR || reportedGlError_) return;
  reportedGlError_ = true;
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", error);
  logWarning(std::string("OpenGL reported error ") + code + " while drawing a frame");
}

void GlBackend::drawScene(const FrameData& frame, const ShadowCascades* shadows) {
  const Mat4 viewProjection = frame.view->projection * frame.view->view;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise on screen (see mesh.h).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  meshPass_.begin(frame, viewProjection, shadows);
  for (const MeshDraw& draw : frame.opaqueMeshes) {
    meshPass_.draw(draw, meshes_, textures_);
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(draw.instanceCount);
  }
  linePass_.begin(frame, viewProjection);
  glDisable(GL_CULL_FACE);  // a ribbon may turn either side to the camera
  for (const LineDraw& draw : frame.opaqueLines) {
    linePass_.draw(draw, textures_);
    ++stats_.drawCalls;
  }
  drawTransparent(frame);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlBackend::drawTransparent(const FrameData& frame) {
  if (frame.transparentOrder.empty()) return;
  glEnable(GL_BLEND);
  // Colour blends by alpha; the target's alpha stays opaque, so screenshots have no holes.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const TransparentDraw& item : frame.transparentOrder) {
    if (item.kind == TransparentDraw::Kind::Mesh) {
      glEnable(GL_CULL_FACE);
      meshPass_.draw(frame.transparentMeshes[item.index], meshes_, textures_);
      stats_.instances += 1;
    } else {
      glDisable(GL_CULL_FACE);
      linePass_.draw(frame.transparentLines[item.index], textures_);
    }
    ++stats_.drawCalls;
  }
}

void GlBackend::drawOverlays(std::span<OverlayPass* const> overlays, int width, int height) {
  if (overlays.empty()) return;
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  overlay_.begin(width, height);
  for (OverlayPass* pass : overlays) pass->drawOverlay(overlay_);
  overlay_.end();
  stats_.drawCalls += overlay_.drawCalls();
}

}  // namespace

std::unique_ptr<RenderBackend> createGlBackend(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<SdlGlWindow> window = SdlGlWindow::open(settings, error);
  if (!window) return nullptr;
  std::string programError;
  auto backend = std::make_unique<GlBackend>(std::move(window), programError);
  if (!backend->valid()) {
    error = "A built-in shader did not compile: " + programError;
    return nullptr;
  }
  if (backend->samples() > 1)
    logInfo("High quality smooths edges with " + std::to_string(backend->samples()) + " samples a pixel");
  else
    logInfo("The driver offers no multisampling: High quality draws edges unsmoothed");
  return backend;
}

}  // namespace gw::detail
