// Saves of constructions far larger than a player builds by hand: a slab of 100,000 cubes reads
// back to the same records, passes the checks and writes the same text again, and the bounds
// that stand in for a block count let through what is just within them. (The scene's side of
// a load this size is measured in bench/persistence_bench.cpp: rebuilding it takes the
// sanitizer build minutes.)
#include <gtest/gtest.h>

#include <string>

#include "engine/serialization/json.h"
#include "game/persistence/save_check.h"
#include "tests/game/support/save_fixture.h"

namespace gw::test {
namespace {

constexpr int kSlabSide = 400, kSlabDepth = 250;  // 100,000 cubes on the ground's plane

bsContainerData slab() {
  bsContainerData data;
  std::vector<bsBlockData>& blocks = data.GroupList.emplace_back().gParts;
  blocks.reserve(kSlabSide * kSlabDepth);
  for (int x = 0; x < kSlabSide; ++x)
    for (int z = 0; z < kSlabDepth; ++z)
      blocks.push_back({.pPosition = Vec3{float(x), 0, float(z)} * 0.5f,
                        .Id = "Cube",
                        .piId = static_cast<std::int32_t>(blocks.size() + 1),
                        .itr = bsInteractBlockData{}});  // as a read gives it back
  return data;
}

using BigSaveTest = SaveFixture;

// Compact, as a store without prettyPrint writes it, so the sanitizer build parses it in
// seconds; indented it differs only in white space.
TEST_F(BigSaveTest, AHundredThousandBlockSlabReadsBackPassesTheChecksAndWritesTheSameText) {
  const bsContainerData records = slab();
  const std::string text = json::write(records, json::JsonStyle::Compact);
  const save_files::ReadResult read = save_files::parseConstruction(text);
  ASSERT_TRUE(read.data) << read.reason.english << " " << read.detail;
  EXPECT_TRUE(*read.data == records);
  std::vector<BlockPlan> plans;
  EXPECT_EQ(checkConstruction(*read.data, *manager, plans), "");
  EXPECT_EQ(plans.size(), records.GroupList[0].gParts.size());
  EXPECT_TRUE(json::write(*read.data, json::JsonStyle::Compact) == text);
}

// The bounds themselves: at each, a text is read; one past it, refused (DamagedFileTest).
TEST(SaveBounds, ATextAtTheObjectAndElementBoundsIsRead) {
  std::string objects = R"({"GroupList":[{"gParts":[{})";
  for (std::size_t i = 3; i < save_files::kMaxRecords; ++i) objects += ",{}";
  objects += "]}]}";
  EXPECT_EQ(save_files::whyTooLarge(objects), "") << "the container, the group and the blocks";
  EXPECT_NE(save_files::whyTooLarge("{}," + objects), "");

  std::string elements = R"({"GroupList":[{"gParts":[{"itr":{"con":{"outputsIdx":[1)";
  for (std::size_t i = 3; i < save_files::kMaxRecords; ++i) elements += ",1";
  elements += "]}}}]}]}";
  const save_files::ReadResult read = save_files::parseConstruction(elements);
  ASSERT_TRUE(read.data) << read.detail;
  EXPECT_EQ(read.data->GroupList[0].gParts[0].itr->con.outputsIdx.size(), save_files::kMaxRecords - 2);
}

}  // namespace
}  // namespace gw::test
