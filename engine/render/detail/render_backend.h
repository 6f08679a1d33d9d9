// Engine-internal: what RenderSystem needs from a backend (the OpenGL window, or nothing).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/detail/frame_data.h"
#include "engine/render/image.h"
#include "engine/render/overlay.h"
#include "engine/render/render_system.h"

namespace gw::detail {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool isHeadless() const = 0;
  virtual void pumpEvents() = 0;
  virtual void drawFrame(const FrameData& frame, std::span<OverlayPass* const> overlays) = 0;
  virtual std::optional<PixelImage> readFrame() = 0;
  // Draws `frame` without the overlays into a target of its own, so the frame last drawn stays
  // as it was, and reads it back.
  virtual std::optional<PixelImage> drawSceneAlone(const FrameData& frame) = 0;
  virtual void finish() = 0;
  virtual RenderStats stats() const = 0;
  virtual void setQuality(RenderQuality quality) = 0;
  virtual const std::string& rendererName() const = 0;
};

// Matches the names Mesa and Chrome give their CPU rasterizers, whatever the case.
bool isSoftwareRendererName(std::string_view name);

// Every call does nothing; no frame is ever drawn.
class NullRenderBackend final : public RenderBackend {
 public:
  bool isHeadless() const override { return true; }
  void pumpEvents() override {}
  void drawFrame(const FrameData&, std::span<OverlayPass* const>) override {}
  std::optional<PixelImage> readFrame() override { return std::nullopt; }
  std::optional<PixelImage> drawSceneAlone(const FrameData&) override { return std::nullopt; }
  void finish() override {}
  RenderStats stats() const override { return {}; }
  void setQuality(RenderQuality) override {}
  const std::string& rendererName() const override { return name_; }

 private:
  std::string name_;
};

}  // namespace gw::detail
