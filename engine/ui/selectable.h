// Selectable: the base of widgets a player presses (Button, Toggle, Slider, InputField). Holds the
// interactable flag and tints the target graphic — the one set, else the Graphic on the same
// object — with the colour of its state: normal, pressed (while any pointer is down on it) or
// disabled (not interactable). A selectable that is not interactable still takes pointer hits,
// so nothing behind it reacts, but ignores them.
#pragma once

#include <set>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handlers.h"

namespace gw {

class Graphic;

struct ColorBlock {
  Color normal = Color::white();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  // Interactable, enabled and on an active object: reacting to the player right now.
  bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }
  bool isPressed() const { return !pressedBy_.empty(); }

  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& colors);

  void onPointerDown(const PointerEventData& event) override;
  void onPointerUp(const PointerEventData& event) override;

 protected:
  // Subclasses that override these call the base version first.
  void onEnable() override;
  void onDisable() override;

 private:
  void refreshTint();

  bool interactable_ = true;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  std::set<int> pressedBy_;  // pointer ids
};

}  // namespace gw
