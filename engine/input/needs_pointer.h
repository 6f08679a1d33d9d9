// NeedsPointer: put on a window's root object, it holds a PointerRequest while the window is
// shown (enabled on an active object), so mouse look lets the cursor go for as long as the
// window is open.
#pragma once

#include "engine/input/pointer_capture.h"
#include "engine/scene/component.h"

namespace gw {

class NeedsPointer final : public Component {
 protected:
  void onEnable() override;
  void onDisable() override { request_.reset(); }

 private:
  PointerRequest request_;
};

}  // namespace gw
