#pragma once
// Opens and closes a window: a tap on the button it sits on, and a virtual button (a desktop
// key or a gamepad button bound to that name), which opens it only while no other window is open.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class GameObject;
}  // namespace gw

class uiWindowToggle : public gw::Component {
 public:
  gw::Ref<gw::GameObject> window;
  std::string virtualButton;

  bool isOpen() const;
  void setOpen(bool open);
  void toggle() { setOpen(!isOpen()); }

 protected:
  // Hooked up on the first frame, once the scene has set `window`.
  void start() override;
  void update() override;
};
