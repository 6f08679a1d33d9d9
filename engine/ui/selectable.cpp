/*
 * Tracks which pointers are held down on a widget and turns that, with the interactable flag, into
 * a tint. State changes end in refreshTint(), which works the colour out afresh from the current
 * state.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace gw {

void Selectable::setInteractable(bool interactable) {
  interactable_ = interactable;
  // Held pointers are forgotten, so the widget does not come back looking pressed when it is made
  // interactable again.
  if (!interactable_) pressedBy_.clear();
  refreshTint();
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* set = targetGraphic_.get()) return set;
  return gameObject().getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
  // refreshTint() reaches only the new target, so the old one, which may be the fallback on the
  // same object, is set back to white here.
  if (Graphic* old = targetGraphic(); old && old != graphic) old->setTint(Color::white());
  targetGraphic_ = graphic;
  refreshTint();
}

void Selectable::setColors(const ColorBlock& colors) {
  colors_ = colors;
  refreshTint();
}

void Selectable::onPointerDown(const PointerEventData& event) {
  if (!isInteractable()) return;
  pressedBy_.insert(event.pointerId);
  refreshTint();
}

void Selectable::onPointerUp(const PointerEventData& event) {
  pressedBy_.erase(event.pointerId);
  refreshTint();
}

void Selectable::onEnable() { refreshTint(); }

void Selectable::onDisable() {
  pressedBy_.clear();
  refreshTint();
}

void Selectable::refreshTint() {
  Graphic* graphic = targetGraphic();
  if (!graphic) return;
  graphic->setTint(!interactable_ ? colors_.disabled : isPressed() ? colors_.pressed : colors_.normal);
}

}  // namespace gw
