/*
 * Builds the game's block and tool records from the catalogue text. The text is parsed and checked
 * as a whole first, and a failure at either stage logs an error and yields no catalogue. Only then
 * are icons and templates made, entry by entry, so that code can rely on the checked values.
 */
#include "game/content/catalogue.h"

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "game/content/block_icons.h"
#include "game/content/block_templates.h"
#include "game/content/tool_templates.h"

namespace {

// The parser lets through just one name not listed here, "Empty", which takes the fallback.
EquipmentTypes equipmentType(const std::string& name) {
  if (name == "ConnectTool") return EquipmentTypes::ConnectTool;
  if (name == "Hammer") return EquipmentTypes::Hammer;
  if (name == "Lift") return EquipmentTypes::Lift;
  if (name == "Paint") return EquipmentTypes::Paint;
  return EquipmentTypes::Empty;
}

}  // namespace

std::optional<GameCatalogue> loadGameCatalogue(CatalogueIcons icons) {
  const std::optional<std::string> text = gw::Resources::loadText("catalogue");
  if (!text) {
    gw::logError("The catalogue (assets/catalogue.json) is missing; no blocks or tools");
    return std::nullopt;
  }
  CatalogueParseResult parsed = parseCatalogue(*text);
  if (!parsed.file) {
    gw::logError("The catalogue is refused: " + parsed.error);
    return std::nullopt;
  }
  const bool drawn = icons == CatalogueIcons::Drawn;
  GameCatalogue catalogue;
  // This is an index into the blocks, so the loop below must add one record per entry, in file
  // order.
  catalogue.bearingId = parsed.file->bearingId;
  for (const CatalogueBlockEntry& e : parsed.file->blocks) {
    // The narrowing cast of the video count loses nothing, as the parser has limited it to 0..255.
    catalogue.cObjects.emplace_back(e.name,
                                    bsObjectData::Fields{.icon = drawn ? drawBlockIcon(e) : nullptr,
                                                         .shortName = e.shortName,
                                                         .blockTemplate = makeBlockTemplate(e),
                                                         .RewardBlock = e.reward,
                                                         .VideoCount = static_cast<std::uint8_t>(e.videoCount)});
  }
  for (const CatalogueToolEntry& e : parsed.file->tools) {
    std::vector<gw::TemplateRef> templates;
    // A tool without a template gets an empty list, not a list holding null.
    if (gw::TemplateRef t = makeToolTemplate(e)) templates.push_back(std::move(t));
    catalogue.cTools.emplace_back(e.name, bsToolData::Fields{.icon = drawn ? drawToolIcon(e) : nullptr,
                                                             .shortName = e.shortName,
                                                             .type = equipmentType(e.type),
                                                             .toolTemplates = std::move(templates)});
  }
  return catalogue;
}
