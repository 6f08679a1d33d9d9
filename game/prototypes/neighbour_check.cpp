/*
 * Keeps the records in a vector and maps each cell to an index in it, so lookup by cell and entry
 * order share one set of pointers.
 */
#include "game/prototypes/neighbour_check.h"

#include "engine/platform/random.h"

void GenCells::clear() {
  byCell_.clear();
  order_.clear();
}

void GenCells::reserve(std::size_t count) {
  byCell_.reserve(count);
  order_.reserve(count);
}

bool GenCells::enter(const GenPtr& record) {
  // The size before the push is the index the record will get. A duplicate returns before the
  // vector grows, keeping both in step.
  if (!byCell_.try_emplace(record->Position, static_cast<std::uint32_t>(order_.size())).second) return false;
  order_.push_back(record);
  return true;
}

Gen* GenCells::at(gw::Vec3i cell) const {
  const auto found = byCell_.find(cell);
  return found == byCell_.end() ? nullptr : order_[found->second].get();
}

const GenPtr& GenCells::find(gw::Vec3i cell) const {
  static const GenPtr none;
  const auto found = byCell_.find(cell);
  return found == byCell_.end() ? none : order_[found->second];
}

gw::Color randomClusterColour() {
  const auto channel = [] { return static_cast<float>(gw::Random::range(0, 250)) / 250.0f; };
  const float r = channel(), g = channel(), b = channel();
  return {r, g, b, 1};
}
