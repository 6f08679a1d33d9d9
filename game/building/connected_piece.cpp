#include "game/building/connected_piece.h"

#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/grid_image.h"

namespace {

// The walk, depth first with an explicit stack, so that a chain of 100,000 blocks cannot
// exhaust the call stack, while the visiting order stays that of the recursive walk. A block's
// map entries behind its connector faces are all looked up when the walk steps onto it, in
// visiting order (the map does not change during the walk): the look-ups are independent, so
// their cache misses overlap instead of following one another. Marks are still read face by
// face, when the walk comes to each.
class Walk {
 public:
  Walk(const bs_Group& group, int jobInx) : group_(group), jobInx_(jobInx) {}

  void stepOnto(bs_Structure& block) {
    const std::size_t start = seen_.size();
    lookUpNeighbours(block);
    stack_.push_back({start, start, seen_.size()});
  }
  bool done() const { return stack_.empty(); }

  // The next unmarked neighbour seen from the block on top, or none when the block is done
  // (and left).
  bs_Structure* nextNeighbour() {
    Cursor& at = stack_.back();
    while (at.next < at.end) {
      bs_Structure* neighbour = seen_[at.next++];
      if (neighbour->status < jobInx_) return neighbour;
    }
    seen_.resize(at.start);
    stack_.pop_back();
    return nullptr;
  }

 private:
  struct Cursor {
    std::size_t start, next, end;  // its entries in seen_
  };

  // Parts in array order, faces in the fixed face order. All the keys are asked for before any
  // is looked at, so that the table's cache misses overlap.
  void lookUpNeighbours(const bs_Structure& block) {
    const GridImage& grid = block.imageIn(group_);
    keys_.clear();
    for (const StructurePart& part : block.parts) {
      if (!part.connections.exist()) continue;
      for (const gw::Vec3i& dir : kFaceDirections) {
        if (!part.connections.existVec(dir)) continue;
        keys_.push_back(grid.key(block, group_, part.pos + dir));
        group_.group_parts.prefetch(keys_.back());
      }
    }
    for (const gw::Vec3i& key : keys_)
      if (bs_Structure* found = group_.group_parts.find(key)) seen_.push_back(found);
  }

  const bs_Group& group_;
  const int jobInx_;
  std::vector<bs_Structure*> seen_;
  std::vector<Cursor> stack_;
  std::vector<gw::Vec3i> keys_;  // scratch of lookUpNeighbours
};

}  // namespace

void floodConnectedPiece(const bs_Group& group, bs_Structure& start, int jobInx, std::vector<bs_Structure*>& piece) {
  Walk walk(group, jobInx);
  walk.stepOnto(start);
  while (!walk.done()) {
    if (bs_Structure* neighbour = walk.nextNeighbour()) {
      neighbour->status = jobInx;
      piece.push_back(neighbour);
      walk.stepOnto(*neighbour);
    }
  }
}
