/*
 * Turns a slot number into the catalogue record its item points at, answering null when a check
 * fails. The block and tool lookups differ only in the list they pass to one shared template,
 * which tests slot, item and index in that order and logs what it refuses.
 */
#include "game/building/qm_selection.h"

#include <string>

#include "engine/platform/log.h"
#include "game/building/build_manager.h"

namespace {

template <class Record>
const Record* slotRecord(std::int32_t slot, const std::vector<Record>& catalogue, const char* kind) {
  if (slot < 0 || slot >= QMSelection::btnCount || !QMSelection::items()[static_cast<std::size_t>(slot)]) {
    gw::logWarning(std::string("No ") + kind + " in slot " + std::to_string(slot));
    return nullptr;
  }
  const int index = QMSelection::items()[static_cast<std::size_t>(slot)]->index;
  // An index equal to the size is already outside: with 5 records, 4 is the last accepted.
  if (index < 0 || index >= static_cast<int>(catalogue.size())) {
    gw::logWarning(std::string("Slot ") + std::to_string(slot) + " points at " + kind + " " + std::to_string(index) +
                   ", outside the catalogue of " + std::to_string(catalogue.size()));
    return nullptr;
  }
  return &catalogue[static_cast<std::size_t>(index)];
}

}  // namespace

const QMBItem* QMSelection::selectedItem() {
  const std::int32_t slot = selectedSlot();
  if (slot < 0 || slot >= btnCount) return nullptr;
  return items()[static_cast<std::size_t>(slot)].get();
}

const bsObjectData* QMSelection::getBlock(std::int32_t slot) {
  if (!BuildManager::instance()) return nullptr;
  return slotRecord(slot, BuildManager::instance()->cObjects, "block");
}

// The item's type is not compared here, so the caller must have checked it.
const bsToolData* QMSelection::getTool(std::int32_t slot) {
  if (!BuildManager::instance()) return nullptr;
  return slotRecord(slot, BuildManager::instance()->cTools, "tool");
}
