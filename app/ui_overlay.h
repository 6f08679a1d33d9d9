#pragma once
// Draws the UI toolkit's batched draw list in the renderer's overlay pass, above the 3D view,
// and keeps the UI laid out for the size of the screen it is drawn on.
#include "engine/render/overlay.h"

namespace gw {
class UiSystem;
}

namespace gw::app {

class UiOverlay final : public OverlayPass {
 public:
  explicit UiOverlay(UiSystem& ui) : ui_(ui) {}
  void drawOverlay(OverlayCanvas& canvas) override;

 private:
  UiSystem& ui_;
  Vec2 laidOutFor_;
};

}  // namespace gw::app
