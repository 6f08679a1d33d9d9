#pragma once
// What a rebuild may rely on, checked on the records before anything is built: every Id names
// a catalogue block, identifiers are distinct, nonzero and name what they should, bearings sit
// on cells the block has and hang groups in a tree, configurations parse and match their
// block, no two blocks of a group share a cell, and everything lies within reach. A damaged,
// foreign or hostile file is refused whole, with the first problem found. How many records
// there may be is bounded by the reading (save_files.h); every step here is linear in them.
#include <optional>
#include <string>
#include <vector>

#include "game/building/connect_types.h"
#include "game/persistence/save_records.h"

class BuildManager;
class bsObjectData;
class bs_Structure;

namespace save_limits {
// Farther than this from the construction's origin is no construction the game builds.
inline constexpr float kMaxDistance = 10'000;
}  // namespace save_limits

// One block of the file as the rebuild will make it, in file order.
struct BlockPlan {
  const bsObjectData* record = nullptr;
  const bs_Structure* shape = nullptr;      // the template's, for its cells
  std::optional<ConnectTypes> mechanism{};  // the kind of its mechanism component, if any
};

// Empty when the records can be built; else the first problem, in words a player can read.
std::string checkConstruction(const bsContainerData& data, const BuildManager& manager, std::vector<BlockPlan>& plans);
