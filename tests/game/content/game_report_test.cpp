// The game report of a scene built as a player builds it: a row of two cubes, a bearing on the
// first and a cube hanging from it, with the block held in slot 0.
#include <gtest/gtest.h>

#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/bs_group.h"
#include "game/content/game_report.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

class GameReport : public BuildFixture {
 protected:
  // A bearing on the first cell's top and a cube hanging from it: a second group.
  bs_Structure* hangCubeOnFirstCell() {
    hold("BlockBearing");
    aimAtFace(kFirstCell, Vec3::up());
    use();
    hold("BlockCube");
    aimAtFace(kFirstCell, Vec3::up());
    use();
    return blockAt(kFirstCell + Vec3::up() * 0.5f);
  }
};

TEST_F(GameReport, ShowsTheModeTheSlotsAndEveryGroupAndBearing) {
  const std::vector<bs_Structure*> row = rowOfCubes(2);
  bs_Structure* hung = hangCubeOnFirstCell();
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
  const int baseKey = row.front()->group->gameObject().instanceId();
  const int hungKey = hung->group->gameObject().instanceId();
  for (const JsonDocument& group : groups) {
    const bool isBase = group["key"] == baseKey;
    EXPECT_TRUE(isBase || group["key"] == hungKey) << group.dump();
    EXPECT_EQ(group["blocks"], isBase ? 2 : 1) << group.dump();
    EXPECT_EQ(group["cells"].size(), isBase ? 2u : 1u) << "a cube fills one cell";
    EXPECT_EQ(group["grounded"], isBase);
    EXPECT_EQ(group["velocity"].size(), 3u);
  }
  const JsonDocument& bearings = report["constructions"]["bearings"];
  ASSERT_EQ(bearings.size(), 1u);
  EXPECT_EQ(bearings[0]["group"], baseKey);
  EXPECT_EQ(bearings[0]["attachedGroup"], hungKey);
  EXPECT_NEAR(bearings[0]["angle"].get<double>(), 0, 1) << "as built";
  EXPECT_EQ(bearings[0]["mode"], "free") << "nothing drives it";
  EXPECT_EQ(bearings[0]["driveSpeed"], 0.0);

  // Both groups are one construction, named after the group the other hangs from.
  const JsonDocument& machines = report["constructions"]["machines"];
  ASSERT_EQ(machines.size(), 1u);
  EXPECT_EQ(machines[0]["root"], baseKey);
  EXPECT_EQ(machines[0]["groups"].size(), 2u);
  EXPECT_EQ(machines[0]["position"], groups[0]["key"] == baseKey ? groups[0]["position"] : groups[1]["position"]);
  EXPECT_TRUE(report["constructions"]["seats"].empty());
}

// A seat wired to a motor and a rotator, the motor to the bearing: the seat lists its outputs
// in order, the bearing its drive and the speed the motor turns it at while a control is held.
// A load names every group "Group" and gives each the saved ID 0: the report still tells them
// apart, and a bearing names the two groups it joins.
TEST_F(GameReport, TellsGroupsOfOneNameAndIdApart) {
  const std::vector<bs_Structure*> row = rowOfCubes(2);
  bs_Structure* hung = hangCubeOnFirstCell();
  ASSERT_TRUE(hung && hung->group);
  for (bs_Group* group : {row.front()->group.get(), hung->group.get()}) {
    group->gameObject().setName("Group");
    group->ID = 0;
  }
  const JsonDocument report = gameReport();
  const JsonDocument& groups = report["constructions"]["groups"];
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_NE(groups[0]["key"], groups[1]["key"]);
  const JsonDocument& bearing = report["constructions"]["bearings"][0];
  EXPECT_EQ(bearing["group"], row.front()->group->gameObject().instanceId());
  EXPECT_EQ(bearing["attachedGroup"], hung->group->gameObject().instanceId());
  EXPECT_EQ(report["constructions"]["machines"][0]["root"], bearing["group"]);
}

// What is held in hand is shown by the quick bar, not as a placed block, bearing or seat.
TEST_F(GameReport, ListsOnlyPlacedSeatsAndBearingsNotTheHeldPreview) {
  const std::vector<bs_Structure*> row = rowOfCubes(2);
  for (const char* record : {"BlockSeat", "BlockBearing"}) {
    SCOPED_TRACE(record);
    hold(record);
    aimAtFace(row.back()->transform().position(), Vec3::up());
    t.step(2);
    const JsonDocument report = gameReport();
    EXPECT_TRUE(report["constructions"]["seats"].empty()) << report["constructions"]["seats"].dump();
    EXPECT_TRUE(report["constructions"]["bearings"].empty()) << report["constructions"]["bearings"].dump();
    EXPECT_TRUE(report["constructions"]["blocks"].empty());
  }
}

TEST_F(GameReport, ShowsTheSeatsOutputsAndWhatDrivesEachBearing) {
  const std::vector<bs_Structure*> row = rowOfCubes(3);
  ASSERT_NE(hangCubeOnFirstCell(), nullptr);
  bs_Seat* seat = nullptr;
  bs_Motor* motor = nullptr;
  bs_Rotator* rotator = nullptr;
  for (const auto& [record, cell] : {std::pair{"BlockSeat", 1}, {"BlockMotor", 2}}) {
    hold(record);
    aimAtFace(row[static_cast<std::size_t>(cell)]->transform().position(), Vec3::up());
    use();
  }
  hold("BlockRotator");
  aimAtFace(row[2]->transform().position(), Vec3::forward());
  use();
  for (bs_Structure* block : blocks()) {
    if (!seat) seat = block->gameObject().getComponent<bs_Seat>();
    if (!motor) motor = block->gameObject().getComponent<bs_Motor>();
    if (!rotator) rotator = block->gameObject().getComponent<bs_Rotator>();
  }
  bs_Bearing* bearing = row.front()->gameObject().getComponentInChildren<bs_Bearing>();
  ASSERT_TRUE(seat && motor && rotator && bearing);
  ASSERT_TRUE(seat->connect->TryConnect(*motor->connect));
  ASSERT_TRUE(seat->connect->TryConnect(*rotator->connect));
  ASSERT_TRUE(motor->connect->TryConnect(*bearing->connect));
  motor->powerMul = 0.5f;
  motor->ApplyInput(1);
  t.step(2);

  const JsonDocument report = gameReport();
  const JsonDocument& seats = report["constructions"]["seats"];
  ASSERT_EQ(seats.size(), 1u);
  EXPECT_EQ(seats[0]["group"], row.front()->group->gameObject().instanceId());
  EXPECT_EQ(seats[0]["outputs"], JsonDocument::array({motor->gameObject().name(), rotator->gameObject().name()}));
  const JsonDocument& driven = report["constructions"]["bearings"][0];
  EXPECT_EQ(driven["mode"], "motor");
  EXPECT_EQ(driven["power"], 0.5);
  EXPECT_GT(driven["driveSpeed"].get<double>(), 0) << driven.dump();

  motor->ApplyInput(0);
  t.step(2);
  EXPECT_EQ(gameReport()["constructions"]["bearings"][0]["driveSpeed"], 0.0) << "let go: the hinge coasts";
}

}  // namespace
}  // namespace gw::test
