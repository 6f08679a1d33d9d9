#pragma once
// Opens and closes the catalogue window: a tap on the button it sits on, the virtual button
// "Catalogue", and a choice made in the window (which closes it, as the player is done).
#include "game/tools/ui_window_toggle.h"

class uiCatalogueToggle : public uiWindowToggle {
 public:
  uiCatalogueToggle() { virtualButton = "Catalogue"; }

 protected:
  void start() override;
};
