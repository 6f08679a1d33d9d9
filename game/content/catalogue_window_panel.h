#pragma once
// The catalogue window as scene content: a window above the quick menu bar with the block list
// (three rows of nine, the empty entry first) and the tool row, the entry templates the window
// copies, and the "CatalogueButton" beside the bar that opens and closes it. The window starts
// hidden; showing it rebuilds its lists.
#include "engine/scene/template.h"

namespace gw {
class Button;
class GameObject;
class Transform;
}  // namespace gw
class uiBlockSelection;
class uiCatalogueToggle;

struct CatalogueWindowPanel {
  gw::GameObject* window = nullptr;  // carries the uiBlockSelection
  uiBlockSelection* catalogue = nullptr;
  gw::Transform* blockcontainer = nullptr;
  gw::Transform* toolcontainer = nullptr;
  gw::Button* openButton = nullptr;  // "CatalogueButton", with the uiCatalogueToggle
  uiCatalogueToggle* toggle = nullptr;
  gw::Button* closeButton = nullptr;
};

CatalogueWindowPanel buildCatalogueWindowPanel(gw::Transform& canvas);

// Block entry: button; 0 icon, 1 short name, 2 lock overlay (button; 0 padlock, 1 caption,
// 2 progress text). Tool entry: button; 0 icon.
gw::TemplateRef makeBlockEntryTemplate();
gw::TemplateRef makeToolEntryTemplate();
