/*
 * Passes a click on to the button's listeners, unless the button is not interactable at that
 * moment.
 */
#include "engine/ui/button.h"

namespace gw {

void Button::onPointerClick(const PointerEventData&) {
  if (isInteractable()) onClick_.invoke();
}

}  // namespace gw
