#pragma once
// The connect tool's hint: while the tool is held and the crosshair rests on a motor or a
// rotator, `hint` says that holding "Use" opens its settings; nothing else on the screen does.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class GameObject;
}

class uiConnectHint : public gw::Component {
 public:
  gw::Ref<gw::GameObject> hint;  // hidden while it has nothing to say

 protected:
  void update() override;
};
