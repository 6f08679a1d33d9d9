/*
 * Adds one listener to the base toggle's start: a choice in the window closes it, provided the
 * window object carries a uiBlockSelection.
 */
#include "game/tools/ui_catalogue_toggle.h"

#include "engine/scene/game_object.h"
#include "game/tools/ui_block_selection.h"

// Showing the window rebuilds its list (uiBlockSelection::onEnable).
void uiCatalogueToggle::start() {
  uiWindowToggle::start();
  gw::GameObject* shown = window.get();
  if (auto* catalogue = shown ? shown->getComponent<uiBlockSelection>() : nullptr)
    catalogue->onChoice().addListener(this, [this] { setOpen(false); });
}
