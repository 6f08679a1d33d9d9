// OnScreenTouchPad: an area that turns a finger's motion into two named axes for looking
// around. The first pointer down on it owns it; each frame the axes read that frame's travel in
// canvas units times the sensitivity (right and up positive), and 0 in frames without motion.
#pragma once

#include <optional>
#include <string>

#include "engine/math/vec2.h"
#include "engine/ui/on_screen_control.h"
#include "engine/ui/pointer_handlers.h"

namespace gw {

class OnScreenTouchPad final : public OnScreenControl,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IDragHandler {
 public:
  static constexpr float kDefaultSensitivity = 0.1f;

  OnScreenTouchPad(std::string horizontalAxis = "CamX", std::string verticalAxis = "CamY")
      : horizontalAxis_(std::move(horizontalAxis)), verticalAxis_(std::move(verticalAxis)) {}

  float sensitivity() const { return sensitivity_; }
  void setSensitivity(float sensitivity) { sensitivity_ = sensitivity; }

  void onPointerDown(const PointerEventData& event) override;
  void onPointerUp(const PointerEventData& event) override;
  void onDrag(const PointerEventData& event) override;
  bool usesDragThreshold() const override { return false; }

 protected:
  // Pointers are routed before the virtual input advances: what this frame's routing added is
  // read this frame, and taken back after it, so a frame without motion reads 0.
  void lateUpdate() override;
  void onDisable() override;

 private:
  void report(Vec2 travel);

  std::string horizontalAxis_, verticalAxis_;
  float sensitivity_ = kDefaultSensitivity;
  std::optional<int> owner_;
  Vec2 travel_;
};

}  // namespace gw
