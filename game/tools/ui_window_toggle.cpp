#include "game/tools/ui_window_toggle.h"

#include "engine/input/virtual_input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/modal_window.h"

bool uiWindowToggle::isOpen() const {
  const gw::GameObject* shown = window.get();
  return shown && shown->activeSelf();
}

void uiWindowToggle::setOpen(bool open) {
  if (gw::GameObject* shown = window.get()) shown->setActive(open);
}

// The window, modal, closes by its own keys: this one among them, so the key that opened it
// closes it.
void uiWindowToggle::start() {
  if (auto* button = gameObject().getComponent<gw::Button>()) button->onClick().addListener(this, [this] { toggle(); });
  gw::GameObject* shown = window.get();
  if (auto* modal = shown ? shown->getComponent<gw::ModalWindow>() : nullptr; modal && !virtualButton.empty())
    modal->addClosingName(virtualButton);
}

void uiWindowToggle::update() {
  if (!virtualButton.empty() && gw::VirtualInput::buttonDown(virtualButton) && !isOpen() && gw::ModalWindow::mayOpen())
    setOpen(true);
}
