/*
 * Shows or hides the window's game object, whose own active flag is the only open state kept, so
 * the button's listener and the per-frame virtual button check share it; with no window set,
 * toggling does nothing.
 */
#include "game/tools/ui_window_toggle.h"

#include "engine/input/virtual_input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

bool uiWindowToggle::isOpen() const {
  const gw::GameObject* shown = window.get();
  return shown && shown->activeSelf();
}

void uiWindowToggle::setOpen(bool open) {
  if (gw::GameObject* shown = window.get()) shown->setActive(open);
}

void uiWindowToggle::start() {
  if (auto* button = gameObject().getComponent<gw::Button>()) button->onClick().addListener(this, [this] { toggle(); });
}

void uiWindowToggle::update() {
  if (!virtualButton.empty() && gw::VirtualInput::buttonDown(virtualButton)) toggle();
}
