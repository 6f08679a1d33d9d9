#pragma once
// The game's catalogues, made from assets/catalogue.json: block and tool records with their
// templates and drawn icons, in catalogue order.
#include <optional>
#include <vector>

#include "game/building/catalogue_records.h"

struct GameCatalogue {
  std::int32_t bearingId = 12;
  std::vector<bsObjectData> cObjects;
  std::vector<bsToolData> cTools;
};

// Drawing the icons is most of a load's time; what never shows the catalogue can go without.
enum class CatalogueIcons { Drawn, None };

// None, with an error line naming the fault, when the file is missing or broken.
std::optional<GameCatalogue> loadGameCatalogue(CatalogueIcons icons = CatalogueIcons::Drawn);
