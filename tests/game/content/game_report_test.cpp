// The game report of a scene built as a player builds it: a row of two cubes, a bearing on the
// first and a cube hanging from it, with the block held in slot 0.
#include <gtest/gtest.h>

#include "game/content/game_report.h"
#include "game/mechanisms/bs_bearing.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

using GameReport = BuildFixture;

TEST_F(GameReport, ShowsTheModeTheSlotsAndEveryGroupAndBearing) {
  const std::vector<bs_Structure*> row = rowOfCubes(2);
  hold("BlockBearing");
  aimAtFace(kFirstCell, Vec3::up());
  use();
  hold("BlockCube");
  aimAtFace(kFirstCell, Vec3::up());
  use();
  bs_Structure* hung = blockAt(kFirstCell + Vec3::up() * 0.5f);
  ASSERT_TRUE(hung && hung->group);

  const JsonDocument report = gameReport();
  EXPECT_EQ(report["mode"], "BuildTool");
  EXPECT_TRUE(report["player"].is_null()) << "nothing is tagged Player here";
  EXPECT_EQ(report["camera"]["position"].size(), 3u);
  EXPECT_EQ(report["quickBar"]["selectedSlot"], 0);
  EXPECT_EQ(report["quickBar"]["slots"][0]["type"], "Block");
  EXPECT_EQ(report["quickBar"]["slots"][0]["record"], manager->cObjects[blockIndex("BlockCube")].name());
  EXPECT_EQ(report["quickBar"]["slots"][1]["type"], "Empty");

  const JsonDocument& groups = report["constructions"]["groups"];
  ASSERT_EQ(groups.size(), 2u);
  const std::string baseName = row.front()->group->gameObject().name();
  const std::string hungName = hung->group->gameObject().name();
  for (const JsonDocument& group : groups) {
    const bool isBase = group["name"] == baseName;
    EXPECT_TRUE(isBase || group["name"] == hungName) << group.dump();
    EXPECT_EQ(group["blocks"], isBase ? 2 : 1) << group.dump();
    EXPECT_EQ(group["cells"].size(), isBase ? 2u : 1u) << "a cube fills one cell";
    EXPECT_EQ(group["grounded"], isBase);
    EXPECT_EQ(group["velocity"].size(), 3u);
  }
  const JsonDocument& bearings = report["constructions"]["bearings"];
  ASSERT_EQ(bearings.size(), 1u);
  EXPECT_EQ(bearings[0]["group"], baseName);
  EXPECT_EQ(bearings[0]["attachedGroup"], hungName);
  EXPECT_NEAR(bearings[0]["angle"].get<double>(), 0, 1) << "as built";
}

}  // namespace
}  // namespace gw::test
