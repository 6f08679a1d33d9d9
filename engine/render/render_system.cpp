/*
 * Puts one interface over a backend chosen at creation. In each frame beginFrame() pumps the
 * events, then render() has the builder gather the scene and passes the result to the backend with
 * the overlays. Images come by two paths: captureFrame() and saveScreenshot() read back what was
 * drawn, through readFrame(), while captureScene() gathers and draws anew. Headless, drawing and
 * capturing stop before the builder is touched.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/render/detail/frame_builder.h"
#include "engine/render/detail/gl/gl_backend.h"
#include "engine/render/detail/render_backend.h"
#include "engine/render/detail/screen_size.h"

namespace gw {

RenderSystem::RenderSystem(std::unique_ptr<detail::RenderBackend> backend)
    : backend_(std::move(backend)), builder_(std::make_unique<detail::FrameBuilder>()) {}

// Defined here because the unique_ptr members need the complete backend and builder types to
// delete them, and the header only declares those.
RenderSystem::~RenderSystem() = default;

std::unique_ptr<RenderSystem> RenderSystem::createHeadless(int width, int height) {
  // There is no window to take a size from, so the requested one is set as the screen size.
  detail::setScreenSize(width, height);
  // The constructor is private, out of reach of std::make_unique.
  return std::unique_ptr<RenderSystem>(new RenderSystem(std::make_unique<detail::NullRenderBackend>()));
}

std::unique_ptr<RenderSystem> RenderSystem::createWindowed(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<detail::RenderBackend> backend = detail::createGlBackend(settings, error);
  if (!backend) return nullptr;
  return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(backend)));
}

RenderSystem* RenderSystem::current() {
  World* world = World::tryCurrent();
  return world ? world->findSystem<RenderSystem>() : nullptr;
}

bool RenderSystem::isHeadless() const { return backend_->isHeadless(); }
RenderStats RenderSystem::lastFrameStats() const { return backend_->stats(); }

void RenderSystem::setQuality(RenderQuality quality) {
  quality_ = quality;
  backend_->setQuality(quality);
}

const std::string& RenderSystem::rendererName() const { return backend_->rendererName(); }

bool RenderSystem::isSoftwareRenderer() const { return detail::isSoftwareRendererName(rendererName()); }

void RenderSystem::beginFrame() { backend_->pumpEvents(); }

void RenderSystem::render() {
  if (backend_->isHeadless()) return;
  const detail::FrameData& frame = builder_->build();
  // A frame without a view is still drawn, for the sky and the overlays. The flag is not reset, so
  // the warning appears once per render system.
  if (!frame.view && !warnedNoCamera_) {
    logWarning("No enabled camera is tagged MainCamera; frames show only the sky");
    warnedNoCamera_ = true;
  }
  backend_->drawFrame(frame, overlays_);
}

std::optional<PixelImage> RenderSystem::readFrame(std::string& whyNot) {
  if (backend_->isHeadless()) {
    whyNot = "a headless run draws nothing";
    return std::nullopt;
  }
  std::optional<PixelImage> image = backend_->readFrame();
  // whyNot is written only on failure; the callers word their own message around it, one as a
  // warning and the other as an error.
  if (!image) whyNot = "nothing has been drawn yet";
  return image;
}

std::optional<PixelImage> RenderSystem::captureFrame() {
  std::string whyNot;
  std::optional<PixelImage> image = readFrame(whyNot);
  if (!image) logWarning("No frame to capture: " + whyNot);
  return image;
}

std::optional<PixelImage> RenderSystem::captureScene() {
  if (backend_->isHeadless()) {
    logWarning("No scene to capture: a headless run draws nothing");
    return std::nullopt;
  }
  return backend_->drawSceneAlone(builder_->build());
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& file) {
  std::string whyNot;
  const std::optional<PixelImage> image = readFrame(whyNot);
  if (!image) {
    logError("Screenshot '" + file.string() + "' not written: " + whyNot);
    return false;
  }
  if (!writePng(*image, file)) return false;
  logInfo("Screenshot written to " + file.string());
  return true;
}

void RenderSystem::finishGpuWork() { backend_->finish(); }

void RenderSystem::addOverlay(OverlayPass& pass) {
  // A pass already in the list keeps its place and is not drawn twice.
  if (std::find(overlays_.begin(), overlays_.end(), &pass) == overlays_.end()) overlays_.push_back(&pass);
}

void RenderSystem::removeOverlay(OverlayPass& pass) { std::erase(overlays_, &pass); }

}  // namespace gw
