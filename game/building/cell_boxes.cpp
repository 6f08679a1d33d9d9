/*
 * Merges a list of cells into boxes and can check the result. Marks records the state of each cell
 * within the list's bounds; mergeCells visits the cells in order, grows a box from each one still
 * free and marks what the box covers as taken, so later visits pass over it. boxesCoverExactly
 * shares none of that state: it counts the cells of the boxes afresh.
 */
#include "game/building/cell_boxes.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <unordered_map>

namespace {

// Each cell of the bounds: absent, free, or taken by a box. Dense while the bounds are not
// much larger than the cells (constructions are compact), hashed otherwise.
class Marks {
 public:
  enum Mark : std::uint8_t { Absent, Free, Taken };

  // Needs at least one cell, since the first seeds the bounds. The bounds must be known before the
  // storage is chosen, and the storage before any cell is set.
  explicit Marks(const std::vector<gw::Vec3i>& cells) {
    low_ = high_ = cells.front();
    for (const gw::Vec3i& c : cells) {
      low_ = {std::min(low_.x, c.x), std::min(low_.y, c.y), std::min(low_.z, c.z)};
      high_ = {std::max(high_.x, c.x), std::max(high_.y, c.y), std::max(high_.z, c.z)};
    }
    const std::int64_t volume = std::int64_t{high_.x - low_.x + 1} * (high_.y - low_.y + 1) * (high_.z - low_.z + 1);
    // Two cells allow a grid of up to 16 * 2 + 4096 = 4128 entries; if they stand at opposite
    // corners of a 20 x 20 x 20 space (8000), the hash is used.
    dense_ = volume <= kDenseFactor * static_cast<std::int64_t>(cells.size()) + kDenseSlack;
    if (dense_) grid_.assign(static_cast<std::size_t>(volume), Absent);
    for (const gw::Vec3i& c : cells) set(c, Free);
  }

  Mark at(gw::Vec3i c) const {
    // Growing boxes ask one cell past the edge, and index() is only valid within the bounds.
    if (c.x < low_.x || c.y < low_.y || c.z < low_.z || c.x > high_.x || c.y > high_.y || c.z > high_.z) return Absent;
    if (dense_) return static_cast<Mark>(grid_[index(c)]);
    const auto found = sparse_.find(c);
    return found == sparse_.end() ? Absent : found->second;
  }
  // Every cell by z, then y, then x: the dense grid's own order, so that it needs no sort.
  template <class Visit>
  void inOrder(const std::vector<gw::Vec3i>& cells, Visit visit) const {
    // Both branches visit taken cells too, so the visitor has to look at the mark itself. It may
    // change marks during the walk as long as it makes no cell absent.
    if (!dense_) {
      std::vector<gw::Vec3i> order = cells;
      std::sort(order.begin(), order.end(),
                [](gw::Vec3i a, gw::Vec3i b) { return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x); });
      for (const gw::Vec3i& c : order) visit(c);
      return;
    }
    std::size_t i = 0;
    for (int z = low_.z; z <= high_.z; ++z)
      for (int y = low_.y; y <= high_.y; ++y)
        for (int x = low_.x; x <= high_.x; ++x, ++i)
          if (grid_[i] != Absent) visit({x, y, z});
  }
  void set(gw::Vec3i c, Mark mark) {
    if (dense_) {
      grid_[index(c)] = mark;
    } else {
      sparse_[c] = mark;
    }
  }

 private:
  static constexpr std::int64_t kDenseFactor = 16;
  static constexpr std::int64_t kDenseSlack = 4096;

  // x runs fastest, then y, then z: in bounds 3 wide and 2 high, the offset (1,1,2) gives 1 + 3 *
  // (1 + 2 * 2) = 16.
  std::size_t index(gw::Vec3i c) const {
    const auto dx = static_cast<std::size_t>(high_.x - low_.x + 1), dy = static_cast<std::size_t>(high_.y - low_.y + 1);
    return static_cast<std::size_t>(c.x - low_.x) +
           dx * (static_cast<std::size_t>(c.y - low_.y) + dy * static_cast<std::size_t>(c.z - low_.z));
  }

  gw::Vec3i low_, high_;
  bool dense_ = false;
  std::vector<std::uint8_t> grid_;
  std::unordered_map<gw::Vec3i, Mark> sparse_;
};

bool allFree(const Marks& marks, gw::Vec3i low, gw::Vec3i high) {
  for (int z = low.z; z <= high.z; ++z)
    for (int y = low.y; y <= high.y; ++y)
      for (int x = low.x; x <= high.x; ++x)
        if (marks.at({x, y, z}) != Marks::Free) return false;
  return true;
}

}  // namespace

std::vector<CellBox> mergeCells(const std::vector<gw::Vec3i>& cells) {
  std::vector<CellBox> boxes;
  if (cells.empty()) return boxes;
  Marks marks(cells);
  marks.inOrder(cells, [&](gw::Vec3i start) {
    if (marks.at(start) != Marks::Free) return;
    // Each axis grows only by whole rows or layers, which keeps the box solid. For the cells
    // (0,0,0), (1,0,0) and (0,1,0), x grows to 1, y stops because (1,1,0) is absent, and (0,1,0)
    // later gets a box of its own.
    gw::Vec3i high = start;
    while (marks.at({high.x + 1, start.y, start.z}) == Marks::Free) ++high.x;
    while (allFree(marks, {start.x, high.y + 1, start.z}, {high.x, high.y + 1, start.z})) ++high.y;
    while (allFree(marks, {start.x, start.y, high.z + 1}, {high.x, high.y, high.z + 1})) ++high.z;
    for (int z = start.z; z <= high.z; ++z)
      for (int y = start.y; y <= high.y; ++y)
        for (int x = start.x; x <= high.x; ++x) marks.set({x, y, z}, Marks::Taken);
    boxes.push_back({start, high});
  });
  return boxes;
}

bool boxesCoverExactly(const std::vector<CellBox>& boxes, const std::vector<gw::Vec3i>& cells) {
  std::unordered_map<gw::Vec3i, int> covered;
  for (const CellBox& box : boxes) {
    // An inverted box would cover nothing in the loops below and pass unnoticed.
    if (box.low.x > box.high.x || box.low.y > box.high.y || box.low.z > box.high.z) return false;
    for (int z = box.low.z; z <= box.high.z; ++z)
      for (int y = box.low.y; y <= box.high.y; ++y)
        for (int x = box.low.x; x <= box.high.x; ++x)
          if (++covered[{x, y, z}] > 1) return false;
  }
  // Equal counts plus every cell found leave no room for extra cells. A cell listed twice makes
  // the counts differ, so the answer is then false.
  if (covered.size() != cells.size()) return false;
  return std::all_of(cells.begin(), cells.end(), [&](gw::Vec3i c) { return covered.contains(c); });
}
