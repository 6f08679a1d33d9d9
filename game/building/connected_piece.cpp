#include "game/building/connected_piece.h"

#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/grid_image.h"

namespace {

constexpr int kFaceCount = 6;

// Where the walk stands on one block: the next part and face to look through. An explicit
// stack of these replaces the recursion, so a chain of 100,000 blocks cannot exhaust the
// call stack, while the visiting order stays that of the recursive walk.
struct Cursor {
  bs_Structure* block;
  const GridImage* grid;
  std::size_t part = 0;
  int face = 0;
};

// The next unmarked neighbour seen from the cursor, which moves past it; none when every face
// of every part has been looked through.
bs_Structure* nextNeighbour(Cursor& at, const bs_Group& group, int jobInx) {
  const std::vector<StructurePart>& parts = at.block->parts;
  for (; at.part < parts.size(); ++at.part, at.face = 0) {
    const StructurePart& part = parts[at.part];
    if (!part.connections.exist()) continue;
    while (at.face < kFaceCount) {
      const gw::Vec3i dir = kFaceDirections[at.face++];
      if (!part.connections.existVec(dir)) continue;
      const auto found = group.group_parts.find(at.grid->key(*at.block, group, part.pos + dir));
      if (found == group.group_parts.end()) continue;
      bs_Structure* neighbour = found->second.get();
      if (neighbour && neighbour->status < jobInx) return neighbour;
    }
  }
  return nullptr;
}

}  // namespace

void floodConnectedPiece(const bs_Group& group, bs_Structure& start, int jobInx, std::vector<bs_Structure*>& piece) {
  std::vector<Cursor> stack;
  stack.push_back({&start, &start.imageIn(group)});
  while (!stack.empty()) {
    bs_Structure* neighbour = nextNeighbour(stack.back(), group, jobInx);
    if (!neighbour) {
      stack.pop_back();
      continue;
    }
    neighbour->status = jobInx;
    piece.push_back(neighbour);
    stack.push_back({neighbour, &neighbour->imageIn(group)});
  }
}
