/*
 * Turns the set of pointer ids held on the button into a single press and release.
 */
#include "engine/ui/on_screen_button.h"

namespace gw {

void OnScreenButton::setButtonName(std::string name) {
  // A rename while held moves the press to the new name, so the old one isn't left down.
  if (!pointers_.empty()) feed().release(buttonName_);
  buttonName_ = std::move(name);
  if (!pointers_.empty()) feed().press(buttonName_);
}

void OnScreenButton::onPointerDown(const PointerEventData& event) {
  pointers_.insert(event.pointerId);
  feed().press(buttonName_);
}

void OnScreenButton::onPointerUp(const PointerEventData& event) {
  pointers_.erase(event.pointerId);
  if (pointers_.empty()) feed().release(buttonName_);
}

void OnScreenButton::onDisable() {
  OnScreenControl::onDisable();
  pointers_.clear();
}

}  // namespace gw
