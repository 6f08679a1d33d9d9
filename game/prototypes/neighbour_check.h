#pragma once
// The neighbour check both prototype checks share: the blocks of one check keyed by cell, in the
// order they were entered, and a depth-first walk that marks one connected cluster of them.
// The walk keeps its own stack, so a cluster of any size fits, and visits cells in exactly the
// order a recursive walk would.
#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec3i.h"
#include "game/prototypes/gen.h"

// The search directions, in the order every check walks them.
inline constexpr std::array<gw::Vec3i, 6> kNeighbourDirections{
    {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}};

class GenCells {
 public:
  void clear();
  void reserve(std::size_t count);
  // False, leaving the cell to its first record, when the cell is already taken.
  bool enter(const GenPtr& record);
  Gen* at(gw::Vec3i cell) const;
  const GenPtr& find(gw::Vec3i cell) const;
  const std::vector<GenPtr>& inEntryOrder() const { return order_; }
  std::size_t size() const { return order_.size(); }

 private:
  std::unordered_map<gw::Vec3i, std::uint32_t> byCell_;  // index into order_
  std::vector<GenPtr> order_;
};

// Red, green and blue each a random integer 0..249 over 250, fully opaque.
gw::Color randomClusterColour();

// Marks `start` and every unvisited record reachable from it through the cells, calling `visit`
// on each as it is marked, before its neighbours. `directionsOf(record)` gives the directions to
// look in from that record, as a span that stays valid during the walk.
template <class Directions, class Visit>
void walkCluster(const GenCells& cells, Gen& start, Directions&& directionsOf, Visit&& visit) {
  struct Frame {
    Gen* record;
    std::span<const gw::Vec3i> directions;
    std::size_t next = 0;
  };
  std::vector<Frame> stack;
  const auto enter = [&](Gen& record) {
    record.proverka = true;
    visit(record);
    stack.push_back({&record, directionsOf(record)});
  };
  enter(start);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.directions.size()) {
      stack.pop_back();
      continue;
    }
    Gen* neighbour = cells.at(top.record->Position + top.directions[top.next++]);
    if (neighbour && !neighbour->proverka) enter(*neighbour);
  }
}
