#pragma once
// Opens and closes the catalogue window: a tap on the button it sits on, the virtual button
// "Catalogue", and a choice made in the window (which closes it, as the player is done).
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class GameObject;
}  // namespace gw
class uiBlockSelection;

class uiCatalogueToggle : public gw::Component {
 public:
  gw::Ref<gw::GameObject> window;  // carries the uiBlockSelection

  bool isOpen() const;
  void setOpen(bool open);
  void toggle() { setOpen(!isOpen()); }

 protected:
  // Hooked up on the first frame, once the scene has set `window`.
  void start() override;
  void update() override;
};
