#pragma once
// The six held-item slots and the selected one, of the active scene: each scene starts with empty
// slots and none selected. The quick bar and the catalogue window write them; the build manager
// reads from them what is held, so they sit with the manager rather than with the bar.
#include <array>
#include <cstdint>
#include <memory>

#include "game/core/run_state.h"

class bsObjectData;
class bsToolData;

struct QMBItem {
  enum class qmbTypes : std::int32_t { Tool = 0, Block = 1, Empty = 2 };
  std::int16_t index = 0;
  qmbTypes type = qmbTypes::Empty;
};

struct QMSelection {
  static constexpr std::int32_t btnCount = 6;
  static std::array<std::shared_ptr<QMBItem>, btnCount>& items() { return RunState<Slots>::current().items; }
  static std::int32_t& selectedSlot() { return RunState<Slots>::current().selectedSlot; }

  // The record the selected slot points at in the build manager's catalogues. Callers ask only
  // while a slot of the right kind is selected; anything else (no slot, an empty reference, an
  // index outside the catalogue, no build manager) answers none instead of reading past the end.
  static const bsObjectData* selectedBlock() { return getBlock(selectedSlot()); }
  static const bsToolData* selectedTool() { return getTool(selectedSlot()); }
  // What the selected slot holds, or none when no slot is selected or it is not filled yet.
  static const QMBItem* selectedItem();

 private:
  struct Slots {
    std::array<std::shared_ptr<QMBItem>, btnCount> items{};
    std::int32_t selectedSlot = -1;
  };
  static const bsObjectData* getBlock(std::int32_t slot);
  static const bsToolData* getTool(std::int32_t slot);
};
