// The report's "saves" section: the folder, the saves in it with whether each has an earlier
// version, and the construction held for saving.
#include <gtest/gtest.h>

#include "game/content/game_report.h"
#include "tests/game/support/save_fixture.h"

namespace gw::test {
namespace {

class SaveReportTest : public SaveFixture {};

TEST_F(SaveReportTest, ListsTheSavesAndTheHeldConstruction) {
  writeSave("a", "{}");
  writeSave("b", "{}");
  writeFile(save_files::backupOf(saveFile("b")), "{}");
  hold("BlockCube");
  turnLikeTheWorld();
  const Vec3 spot{5.25f, 0.25f, 5.25f};
  cubeAgainst(cubeOnGround(spot)->transform().position(), Vec3::right());
  pickUp(spot);

  JsonDocument saves = gameReport()["saves"];
  EXPECT_EQ(saves["folder"], SaveLoad::savesDirectory().string());
  EXPECT_EQ(saves["files"], JsonDocument::parse(R"([{"name":"a","backup":false},{"name":"b","backup":true}])"));
  ASSERT_TRUE(saves["held"].is_object());
  EXPECT_EQ(saves["held"]["groups"].size(), 1u);
  EXPECT_EQ(saves["held"]["blocks"], 2);
  EXPECT_NEAR(saves["held"]["position"][1].get<double>(), spot.y + 1, 1e-3) << "lifted one unit";

  store->PlaceConstruction(true);
  EXPECT_TRUE(reportSaves()["held"].is_null());
}

}  // namespace
}  // namespace gw::test
