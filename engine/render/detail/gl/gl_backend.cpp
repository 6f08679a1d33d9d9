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
#include "engine/render/detail/gl/gl_sky_pass.h"
#include "engine/render/detail/gl/gl_texture_cache.h"
#include "engine/render/detail/gl/sdl_gl_window.h"
#include "engine/render/detail/screen_size.h"

namespace gw::detail {
namespace {

// Draw order of one frame:
//   sky -> opaque meshes (instanced) -> opaque lines -> transparent meshes and lines, far to near
//   (depth tested, not written) -> overlays -> copy to the window -> swap
class GlBackend final : public RenderBackend {
 public:
  GlBackend(std::unique_ptr<SdlGlWindow> window, std::string& error)
      : window_(std::move(window)), sky_(error), meshPass_(error), linePass_(error), overlay_(error, textures_) {}

  bool valid() const { return sky_.valid() && meshPass_.valid() && linePass_.valid() && overlay_.valid(); }

  bool isHeadless() const override { return false; }
  void pumpEvents() override { window_->pumpEvents(); }
  void drawFrame(const FrameData& frame, std::span<OverlayPass* const> overlays) override;
  std::optional<PixelImage> readFrame() override { return target_.read(); }
  std::optional<PixelImage> drawSceneAlone(const FrameData& frame) override;
  void finish() override { glFinish(); }
  RenderStats stats() const override { return stats_; }

 private:
  void drawSkyAndScene(const FrameData& frame);
  void drawScene(const FrameData& frame);
  void drawTransparent(const FrameData& frame);
  void drawOverlays(std::span<OverlayPass* const> overlays, int width, int height);
  void reportGlError();

  std::unique_ptr<SdlGlWindow> window_;  // first in, last out: the context outlives every GL object
  GlFrameTarget target_;
  GlFrameTarget sceneTarget_;  // for pictures of the scene alone, made between frames
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GlSkyPass sky_;
  GlMeshPass meshPass_;
  GlLinePass linePass_;
  GlOverlayCanvas overlay_;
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
  target_.bindForDrawing(width, height);
  drawSkyAndScene(frame);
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
  sceneTarget_.bindForDrawing(std::max(width, 1), std::max(height, 1));
  drawSkyAndScene(frame);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  stats_ = frameStats;
  reportGlError();
  return sceneTarget_.read();
}

void GlBackend::drawSkyAndScene(const FrameData& frame) {
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  sky_.draw(frame);
  if (frame.view) drawScene(frame);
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

void GlBackend::drawScene(const FrameData& frame) {
  const Mat4 viewProjection = frame.view->projection * frame.view->view;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise on screen (see mesh.h).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  meshPass_.begin(frame, viewProjection);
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
  return backend;
}

}  // namespace gw::detail
