#include "game/tools/ui_catalogue_toggle.h"

#include "engine/input/virtual_input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/tools/ui_block_selection.h"

bool uiCatalogueToggle::isOpen() const {
  const gw::GameObject* shown = window.get();
  return shown && shown->activeSelf();
}

// Showing the window rebuilds its list (uiBlockSelection::onEnable).
void uiCatalogueToggle::setOpen(bool open) {
  if (gw::GameObject* shown = window.get()) shown->setActive(open);
}

void uiCatalogueToggle::start() {
  if (auto* button = gameObject().getComponent<gw::Button>()) button->onClick().addListener(this, [this] { toggle(); });
  gw::GameObject* shown = window.get();
  if (auto* catalogue = shown ? shown->getComponent<uiBlockSelection>() : nullptr)
    catalogue->onChoice().addListener(this, [this] { setOpen(false); });
}

void uiCatalogueToggle::update() {
  if (gw::VirtualInput::buttonDown("Catalogue")) toggle();
}
