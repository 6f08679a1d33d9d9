#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>

#include "game/building/cell_map.h"
#include "tests/game/support/construction_fixture.h"

namespace gw::test {
namespace {

// Random puts and erases over a small box of cells, so that probe runs are long, wrap round the
// table's end and are cut by erases in their middle; after every operation the map must agree
// with a node-based map on every cell of the box and on what it iterates. Half the erases name
// a block, and must leave an entry that holds another one. Every entry's mark of filling the
// merged boxes must stay with it, through growth and the entries moved back by erases.
TEST(CellMap, AgreesWithANodeMapThroughRandomPutsAndErases) {
  TestWorld t;
  std::vector<bs_Structure*> blocks;
  for (int i = 0; i < 4; ++i) blocks.push_back(t.spawn("block").addComponent<bs_Structure>());
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-3, 3), pick(0, 3), action(0, 4);
  CellMap map;
  std::unordered_map<Vec3i, bs_Structure*> expected;
  std::unordered_map<Vec3i, bool> marks;
  for (int step = 0; step < 20000; ++step) {
    const Vec3i key{coordinate(random), coordinate(random), coordinate(random)};
    const int what = action(random);
    if (what == 0) {
      ASSERT_EQ(map.erase(key), expected.erase(key) == 1) << "step " << step;
    } else if (what == 1) {
      const bs_Structure& named = *blocks[static_cast<std::size_t>(pick(random))];
      const auto found = expected.find(key);
      const bool holds = found != expected.end() && found->second == &named;
      if (holds) expected.erase(found);
      ASSERT_EQ(map.erase(key, named), holds) << "step " << step;
    } else if (what == 2) {
      const bs_Structure& named = *blocks[static_cast<std::size_t>(pick(random))];
      const auto found = expected.find(key);
      const bool holds = found != expected.end() && found->second == &named;
      const bool full = pick(random) < 2;
      if (holds) marks[key] = full;
      ASSERT_EQ(map.markFull(key, named, full), holds) << "step " << step;
    } else {
      bs_Structure* block = blocks[static_cast<std::size_t>(pick(random))];
      const bool full = pick(random) < 2;
      map.put(key, *block, full);
      expected[key] = block;
      marks[key] = full;
    }
    ASSERT_EQ(map.size(), expected.size()) << "step " << step;
    if (step % 97 != 0) continue;
    for (int x = -3; x <= 3; ++x)
      for (int y = -3; y <= 3; ++y)
        for (int z = -3; z <= 3; ++z) {
          const auto found = expected.find({x, y, z});
          ASSERT_EQ(map.find({x, y, z}), found == expected.end() ? nullptr : found->second) << "step " << step;
          ASSERT_EQ(map.full({x, y, z}), found != expected.end() && marks.at({x, y, z})) << "step " << step;
        }
    std::size_t full = 0;
    for (const Vec3i& key : map.fullKeys()) {
      ASSERT_TRUE(expected.count(key) && marks.at(key)) << "step " << step;
      ++full;
    }
    ASSERT_EQ(full, static_cast<std::size_t>(std::count_if(expected.begin(), expected.end(),
                                                           [&](const auto& e) { return marks.at(e.first); })));
    std::size_t iterated = 0;
    for (const auto& [key, block] : map) {
      ASSERT_EQ(expected.at(key), block);
      ++iterated;
    }
    ASSERT_EQ(iterated, expected.size());
  }
}

TEST(CellMap, ReserveSwapAndClearKeepTheEntries) {
  TestWorld t;
  auto* block = t.spawn("block").addComponent<bs_Structure>();
  CellMap a, b;
  for (int i = 0; i < 100; ++i) a.put({i, 0, 0}, *block);
  a.reserve(10000);
  EXPECT_EQ(a.size(), 100u);
  EXPECT_EQ(a.find({99, 0, 0}), block);
  a.swap(b);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.find({0, 0, 0}), nullptr);
  EXPECT_EQ(b.find({0, 0, 0}), block);
  b.clear();
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.begin(), b.end());
}

}  // namespace
}  // namespace gw::test
