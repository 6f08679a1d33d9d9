/*
 * Looks up each name from the items list in the build manager's block and tool catalogues and
 * writes the match to the quick bar slot with the same position in the list.
 */
#include "game/content/sandbox_starting_items.h"

#include <optional>

#include "engine/platform/log.h"
#include "game/building/build_manager.h"
#include "game/building/qm_selection.h"
#include "game/tools/ui_quick_menu_bar.h"

namespace {

// Gives the position of the first record with exactly this name; a later duplicate is not reached.
template <class Record>
std::optional<std::int16_t> indexOf(const std::vector<Record>& catalogue, const std::string& name) {
  for (std::size_t i = 0; i < catalogue.size(); ++i)
    if (catalogue[i].name() == name) return static_cast<std::int16_t>(i);
  return std::nullopt;
}

std::optional<QMBItem> itemNamed(const BuildManager& manager, const std::string& name) {
  // Blocks are searched first, so a name present in both catalogues gives the block.
  if (const auto block = indexOf(manager.cObjects, name)) return QMBItem{*block, QMBItem::qmbTypes::Block};
  if (const auto tool = indexOf(manager.cTools, name)) return QMBItem{*tool, QMBItem::qmbTypes::Tool};
  return std::nullopt;
}

}  // namespace

void SandboxStartingItems::start() {
  uiQuickMenuBar* bar = uiQuickMenuBar::instance().get();
  const BuildManager* manager = BuildManager::instance().get();
  if (!bar || !manager) {
    gw::logWarning("The sandbox has no quick bar or build manager; it starts with empty slots");
    return;
  }
  // A name that is not found does not shift the rest: if items[1] is unknown, items[2] still goes
  // to slot 2. Names past btnCount are dropped without a warning.
  for (std::size_t slot = 0; slot < items.size() && slot < QMSelection::btnCount; ++slot) {
    if (const std::optional<QMBItem> item = itemNamed(*manager, items[slot]))
      bar->SetSlot(static_cast<int>(slot), *item);
    else
      gw::logWarning("The starting item " + items[slot] + " is not in the catalogue");
  }
  // Tapping the selected slot deselects it: the bar's first frame selected slot 0 while it was
  // empty, and its highlight would now claim the player holds what it shows.
  if (QMSelection::selectedSlot() >= 0) bar->SelectSlot(QMSelection::selectedSlot());
}
