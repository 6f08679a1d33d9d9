// Undo and redo of building, pressed as the player presses them: sequences of placements and
// removals taken back step by step and done again, with the scene compared to what it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/transform.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kRight{1, 0, 0};

// Both keys go through tap(), so the tests drive the history by input and do not call it directly.
class UndoFixture : public BuildFixture {
 protected:
  void undo() { tap("Undo"); }
  void redo() { tap("Redo"); }

  // The scene as a text that survives moving and regrouping: each group's cells in its own grid
  // with the bearings on them and whether it hangs from one, then the blocks standing alone.
  std::string shape() {
    // Groups are described by cell keys and not by world positions, so a group that was carried
    // off or rebuilt under another object still gives the same text.
    std::vector<std::string> groupTexts;
    for (const bs_Group* g : groups()) {
      std::vector<std::string> cells;
      for (const auto& [key, block] : g->group_parts) {
        std::ostringstream cell;
        cell << key.x << ',' << key.y << ',' << key.z << ':' << block->Id;
        // A bearing is written as the direction it is linked under: key (0, 1, 0) adds " b010" to
        // its cell. Links whose bearing is empty or does not count are left out, so a removed
        // bearing changes the text.
        for (const StructurePart& part : block->parts)
          for (const auto& [dir, bearing] : part.connections.link.entries())
            if (bearing && counts(*bearing)) cell << " b" << dir.x << dir.y << dir.z;
        // A block reads as hung when both ends of the link agree: its target names a controller,
        // and that controller names the same target as attached. An undo that restored one end
        // alone would therefore show up as a different text.
        if (const auto* target = block->gameObject().getComponent<bs_Bearing_target>();
            target && target->hinge_controller && target->hinge_controller->attached.get() == target)
          cell << " hung";
        cells.push_back(cell.str());
      }
      // Sorted so that the iteration order of the map, which may differ after cells are erased and
      // put back, does not affect the comparison.
      std::sort(cells.begin(), cells.end());
      std::string text = "[";
      for (const std::string& c : cells) text += c + ";";
      groupTexts.push_back(text + "]");
    }
    std::sort(groupTexts.begin(), groupTexts.end());
    std::string all;
    for (const std::string& g : groupTexts) all += g;
    std::vector<std::string> loose;
    for (const bs_Structure* b : blocks()) {
      if (b->group) continue;
      // A block without a group has no grid to be named in, so its world position is used, in
      // quarter units: the centre x = 2.25 of cell 4 becomes 9, and 0.25 becomes 1.
      const Vec3i at = Vec3i::roundFrom(b->transform().position() * 4.0f);
      loose.push_back(std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z));
    }
    std::sort(loose.begin(), loose.end());
    for (const std::string& l : loose) all += " " + l;
    return all;
  }
};

// One building action, on cubes turned like the world (cells of 0.5 from kFirstCell).
struct Action {
  // Against and Bearing aim alike and differ in the block held. Remove and RemoveBearing run the
  // same steps, and what goes is decided by what the aim meets.
  enum Kind { Ground, Against, Remove, Bearing, RemoveBearing } kind;
  // For Ground this is where the new cube goes, with y ignored. For the other kinds it is the
  // centre of the block aimed at, so a new block lands beside this cell, on the side of the
  // normal.
  Vec3 cell;
  Vec3 normal = kUp;
};

// kFirstCell and the cells counted from it.
Vec3 cellAt(int x, int y, int z) { return Vec3{0.25f, 0.25f, 0.25f} + Vec3{0.5f * x, 0.5f * y, 0.5f * z}; }

// The name becomes part of the test's name, so it must be unique in the list and made of
// characters googletest accepts there.
struct Sequence {
  const char* name;
  std::vector<Action> actions;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Sequence. Failures then show the name of the case.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class UndoSequences : public UndoFixture, public ::testing::WithParamInterface<Sequence> {
 protected:
  void perform(const Action& a) {
    // Chosen afresh for each action, since the previous one may have left the other block in hand.
    hold(a.kind == Action::Bearing ? "BlockBearing" : "BlockCube");
    turnLikeTheWorld();
    switch (a.kind) {
      case Action::Ground:
        aimAtGround(a.cell.x, a.cell.z);
        use();
        break;
      case Action::Against:
      case Action::Bearing:
        aimAtFace(a.cell, a.normal);
        use();
        break;
      case Action::Remove:
      case Action::RemoveBearing:
        aimAtFace(a.cell, a.normal);
        remove();
        break;
    }
    // One step passes before the caller reads shape(), so that removals left to the end of the
    // frame have taken effect.
    t.step();
  }
};

// Every step is undone back to the empty ground and done again, each state checked against the
// one the actions left; a new action after undoing drops what could have been redone.
TEST_P(UndoSequences, UndoingAndRedoingEveryStepGivesBackEachStateInTurn) {
  // states[0] is the empty ground and states[i] the scene after action i. Three actions give four
  // states, and undoing step 3 must bring back states[2].
  std::vector<std::string> states{shape()};
  for (const Action& a : GetParam().actions) {
    perform(a);
    states.push_back(shape());
    // If two neighbouring states were equal, an undo that did nothing would pass the comparison
    // further down.
    ASSERT_NE(states.back(), states[states.size() - 2]) << "the action changed nothing";
    expectGroupInvariants();
  }
  // One action must make exactly one step, or the loops below would pair undos with the wrong
  // states.
  ASSERT_EQ(manager->history.undoSteps(), GetParam().actions.size());

  for (std::size_t i = states.size() - 1; i > 0; --i) {
    undo();
    EXPECT_EQ(shape(), states[i - 1]) << "after undoing step " << i;
    expectGroupInvariants();
  }
  EXPECT_EQ(manager->history.redoSteps(), GetParam().actions.size());
  undo();  // nothing left
  EXPECT_EQ(shape(), states.front());

  for (std::size_t i = 1; i < states.size(); ++i) {
    redo();
    EXPECT_EQ(shape(), states[i]) << "after redoing step " << i;
    expectGroupInvariants();
  }
  EXPECT_EQ(manager->history.redoSteps(), 0u);

  // With the redo list empty after the loop, one undo is needed to put a step there for the new
  // action to drop. Cell (20, 0, 20) is far from the cells the sequences use, so the cube finds
  // free ground.
  undo();
  ASSERT_EQ(manager->history.redoSteps(), 1u);
  perform({Action::Ground, cellAt(20, 0, 20)});
  EXPECT_EQ(manager->history.redoSteps(), 0u) << "a new action clears the redo list";
  const std::string now = shape();
  redo();
  EXPECT_EQ(shape(), now);
}

// Gives cells 0, 1 and 2 along +x: the second action aims at the right face of cell 0 and so fills
// cell 1, the third fills cell 2 from cell 1.
const Action placeRow[] = {{Action::Ground, cellAt(0, 0, 0)},
                           {Action::Against, cellAt(0, 0, 0), kRight},
                           {Action::Against, cellAt(1, 0, 0), kRight}};

std::vector<Action> rowThen(std::initializer_list<Action> more) {
  std::vector<Action> all(std::begin(placeRow), std::end(placeRow));
  all.insert(all.end(), more);
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoSequences,
    ::testing::Values(
        Sequence{"PlacingARow", rowThen({})},
        Sequence{"RemovingTheMiddleSplitsTheRow", rowThen({{Action::Remove, cellAt(1, 0, 0)}})},
        Sequence{"RemovingTheGroundedEndLeavesAFallingPiece", rowThen({{Action::Remove, cellAt(0, 0, 0)}})},
        Sequence{"SplittingTwiceAndBuildingOnAPiece", rowThen({{Action::Against, cellAt(2, 0, 0), kRight},
                                                               {Action::Remove, cellAt(1, 0, 0)},
                                                               {Action::Remove, cellAt(2, 0, 0)},
                                                               {Action::Against, cellAt(0, 0, 0), kUp}})},
        Sequence{"ABearingAndABlockHangingFromIt", rowThen({{Action::Bearing, cellAt(0, 0, 0), kUp},
                                                            {Action::Against, cellAt(0, 0, 0), kUp},
                                                            {Action::Against, cellAt(0, 1, 0), kRight}})},
        Sequence{"RemovingTheBlockThatCarriesAHungGroup", rowThen({{Action::Bearing, cellAt(2, 0, 0), kUp},
                                                                   {Action::Against, cellAt(2, 0, 0), kUp},
                                                                   {Action::Remove, cellAt(2, 0, 0), kRight},
                                                                   {Action::Bearing, cellAt(0, 0, 0), kUp},
                                                                   {Action::RemoveBearing, cellAt(0, 0, 0), kUp}})},
        Sequence{"StandaloneBlocksAndOneThatJoinsThem",
                 {{Action::Ground, cellAt(0, 0, 0)},
                  {Action::Ground, cellAt(4, 0, 0)},
                  {Action::Against, cellAt(0, 0, 0), kUp},
                  {Action::Remove, cellAt(4, 0, 0)}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

using Undo = UndoFixture;

TEST_F(Undo, KeepsAtLeastTwoHundredStepsAndDropsTheOldest) {
  hold("BlockCube");
  turnLikeTheWorld();
  // Thirty cubes to a line and seven lines, on every second cell, so no cube touches another: i =
  // 209 goes to cell (58, 0, 12).
  for (int i = 0; i < 210; ++i) cubeOnGround(cellAt(2 * (i % 30), 0, 2 * (i / 30)));
  ASSERT_EQ(blocks().size(), 210u);
  EXPECT_EQ(manager->history.undoSteps(), BuildHistory::kDepth < 210 ? BuildHistory::kDepth : 210u);
  EXPECT_GE(BuildHistory::kDepth, 200u);
  // Two hundred undos are within the depth asserted above, so 210 - 200 = 10 cubes remain whatever
  // the exact depth is.
  for (int i = 0; i < 200; ++i) undo();
  EXPECT_EQ(blocks().size(), 10u);
  expectGroupInvariants();
}

// The group is carried off and turned; the block comes back on the group, not where it was.
TEST_F(Undo, PutsARemovedBlockBackOnItsGroupAfterTheGroupMoved) {
  std::vector<bs_Structure*> row = rowOfCubes(3);
  ASSERT_TRUE(row[0]->group);
  // Taken in the group's own space before the removal. The piece left over stands at the same
  // pose, so this point still names the cell in the new group.
  const Vec3 local = row[0]->group->transform().inverseTransformPoint(row[2]->transform().position());
  aimAtFace(row[2]->transform().position(), kUp);
  remove();
  ASSERT_EQ(blocks().size(), 2u);
  bs_Group* group = row[0]->group.get();  // the piece that is left, made where the group stood
  ASSERT_NE(group, nullptr);

  group->transform().setPositionAndRotation({4, 1, -3}, Quat::angleAxis(90, Vec3::up()));
  t.step();
  undo();

  ASSERT_EQ(blocks().size(), 3u);
  // The expected place is the old cell carried through the group's new pose, which differs from
  // the old one in both position and rotation.
  bs_Structure* back = blockAt(group->transform().transformPoint(local));
  ASSERT_NE(back, nullptr) << "the block is not where its group now has the cell";
  EXPECT_EQ(back->group.get(), group);
  expectGroupInvariants();
  // Redo has to find the block at its new place, not at the position where it was first removed.
  redo();
  EXPECT_EQ(blocks().size(), 2u);
}

TEST_F(Undo, SkipsABlockWhoseCellIsTakenNowAndSaysSo) {
  hold("BlockCube");
  turnLikeTheWorld();
  bs_Structure* other = cubeOnGround(cellAt(0, 0, 6));
  // The second cube gives `other` a group, which is what gets moved below.
  bs_Structure* top = cubeAgainst(other->transform().position(), kUp);
  std::vector<bs_Structure*> row = rowOfCubes(3);
  const Vec3 freed = row[2]->transform().position();
  aimAtFace(freed, kUp);
  remove();
  // The other construction is carried into the freed cell.
  ASSERT_TRUE(other->group);
  bs_Group& carried = *other->group;
  // Shifting the group by the distance between the two cubes puts `other` exactly on the freed
  // cell.
  carried.transform().setPosition(carried.transform().position() + (freed - other->transform().position()));
  t.step();
  ASSERT_EQ(blockAt(freed), other);

  LogCapture log;
  // Read just before the undo, so that a rise in the serial shows this undo gave a notice,
  // whatever text was there before.
  const int serial = manager->history.noticeSerial();
  const std::size_t steps = manager->history.undoSteps();
  undo();
  EXPECT_TRUE(log.contains("occupied")) << "no log line";
  EXPECT_GT(manager->history.noticeSerial(), serial);
  EXPECT_EQ(manager->history.notice(), "build_undo_occupied");
  EXPECT_EQ(manager->history.undoSteps(), steps - 1);
  EXPECT_EQ(manager->history.redoSteps(), 0u) << "a skipped step cannot be redone";
  // Two cubes and a row of three, less the one removed, make four; the skipped undo adds none.
  EXPECT_EQ(blocks().size(), 4u);
  EXPECT_EQ(blockAt(freed), other);
  expectGroupInvariants();

  undo();  // the third cube's placement: that cube is gone, nothing to take back
  EXPECT_EQ(manager->history.notice(), "build_undo_gone");
  // This takes back the second cube of the row, leaving its first cube and the two of the other
  // construction.
  undo();  // the steps before still go back
  EXPECT_EQ(blocks().size(), 3u);
  EXPECT_TRUE(top->group);
}

// The wires of a block and of a bearing come back with them, to the same partners.
TEST_F(Undo, BringsBackTheWiresOfARemovedMotorAndARemovedBearing) {
  std::vector<bs_Structure*> row = rowOfCubes(2);
  hold("BlockBearing");
  aimAtFace(row[1]->transform().position(), kRight);
  use();
  hold("BlockMotor");
  turnLikeTheWorld();
  bs_Structure* motorBlock = cubeAgainst(row[0]->transform().position(), kUp);
  ASSERT_NE(motorBlock, nullptr);
  // Both lookups start from the cell or the carrying block each time, because a removed object
  // comes back from undo as a new one and an earlier pointer would no longer hold.
  auto motorConnection = [&] {
    const bs_Structure* block = blockAt(cellAt(0, 1, 0));
    return block ? block->gameObject().getComponent<bs_Motor>()->connect.get() : nullptr;
  };
  auto bearingConnection = [&] {
    const GameObject* object = row[1]->GetAttachedBearingGO(0, Vec3i{1, 0, 0});
    return object && counts(*object) ? object->getComponent<bs_Bearing>()->connect.get() : nullptr;
  };
  ASSERT_TRUE(motorConnection()->TryConnect(*bearingConnection()));

  aimAtFace(cellAt(0, 1, 0), kUp);
  remove();
  // Removing the motor must also clear the wire at the bearing's end, which is still standing.
  EXPECT_FALSE(bearingConnection()->isConnectedAny());
  undo();
  ASSERT_NE(motorConnection(), nullptr);
  EXPECT_TRUE(bearingConnection()->isConnected(*motorConnection())) << "the motor came back unwired";

  aimAtFace(row[1]->transform().position(), kRight);
  remove();
  t.step();
  EXPECT_EQ(bearingConnection(), nullptr);
  // A list with nothing in it and a list of empty entries both count as unwired.
  EXPECT_TRUE(motorConnection()->outputs.empty() ||
              std::none_of(motorConnection()->outputs.begin(), motorConnection()->outputs.end(),
                           [](const auto& o) { return static_cast<bool>(o); }));
  undo();
  ASSERT_NE(bearingConnection(), nullptr);
  EXPECT_TRUE(bearingConnection()->isConnected(*motorConnection())) << "the bearing came back unwired";
}

// A seat keeps one control per output, in the outputs' order, with the label and place the
// player gave it: a motor taken away and brought back gets its own control back, in its place.
TEST_F(Undo, ARemovedMotorComesBackToItsPlaceAmongTheSeatsControlsWithItsLabel) {
  std::vector<bs_Structure*> row = rowOfCubes(3);
  hold("BlockSeat");
  turnLikeTheWorld();
  bs_Seat* seat = cubeAgainst(row[0]->transform().position(), kUp)->gameObject().getComponent<bs_Seat>();
  ASSERT_NE(seat, nullptr);
  hold("BlockMotor");
  turnLikeTheWorld();
  auto motorAt = [&](int x) {
    const bs_Structure* block = blockAt(cellAt(x, 1, 0));
    const bs_Motor* motor = block ? block->gameObject().getComponent<bs_Motor>() : nullptr;
    return motor ? motor->connect.get() : nullptr;
  };
  cubeAgainst(row[1]->transform().position(), kUp);
  cubeAgainst(row[2]->transform().position(), kUp);
  ASSERT_TRUE(seat->connect->TryConnect(*motorAt(1)));
  ASSERT_TRUE(seat->connect->TryConnect(*motorAt(2)));
  seat->controls[0].description = "drive";
  seat->controls[0].pos = {-300, 10};
  seat->controls[1].description = "second";

  aimAtFace(cellAt(1, 1, 0), kUp);
  remove();
  ASSERT_EQ(seat->controls.size(), 1u);
  undo();
  ASSERT_EQ(seat->connect->outputs.size(), 2u);
  EXPECT_EQ(seat->connect->outputs[0].get(), motorAt(1)) << "the motor came back after the other one";
  EXPECT_EQ(seat->connect->outputs[1].get(), motorAt(2));
  ASSERT_EQ(seat->controls.size(), 2u);
  EXPECT_EQ(seat->controls[0].description, "drive");
  EXPECT_EQ(seat->controls[0].pos.x, -300);
  EXPECT_EQ(seat->controls[0].pos.y, 10);
  EXPECT_EQ(seat->controls[1].description, "second");
}

// A post with an arm of four cubes hinged on its side and a wheel hinged on the arm's far end.
// Taking out the arm's second block drops the far end with its wheel; undo joins the near end
// into that larger piece, and must hang it on the post again, with the wheel on it as it was.
TEST_F(Undo, HangsEveryPieceOfACutArmBackAsItHung) {
  hold("BlockCube");
  turnLikeTheWorld();
  bs_Structure* post = cubeAgainst(cubeOnGround()->transform().position(), kUp);
  hold("BlockBearing");
  aimAtFace(post->transform().position(), kRight);
  use();
  hold("BlockCube");
  turnLikeTheWorld();
  bs_Structure* near = cubeAgainst(post->transform().position(), kRight);
  bs_Structure* middle = cubeAgainst(near->transform().position(), kRight);
  bs_Structure* far = cubeAgainst(cubeAgainst(middle->transform().position(), kRight)->transform().position(), kRight);
  hold("BlockBearing");
  aimAtFace(far->transform().position(), kRight);
  use();
  hold("BlockWheel");
  aimAtFace(far->transform().position(), kRight);
  use();
  ASSERT_TRUE(far && far->group == near->group && near->group != post->group);
  const auto* target = blocks().back()->gameObject().getComponent<bs_Bearing_target>();
  ASSERT_TRUE(target && target->hinge_controller && target->hinge_controller->joint) << "no wheel on the arm";
  bs_Structure* wheel = blocks().back();

  // Each hung group as the group it hangs from sees it.
  const auto hangs = [&] {
    const auto seen = [](const bs_Structure* from, const bs_Structure* hung) {
      const Transform& g = from->group->transform();
      return std::pair{g.inverseTransformPoint(hung->group->transform().position()),
                       g.rotation().inverse() * hung->group->transform().rotation()};
    };
    return std::array{seen(post, near), seen(far, wheel)};
  };
  const auto before = hangs();
  aimAtFace(middle->transform().position(), kUp);
  remove();
  t.stepSeconds(1.5f);
  ASSERT_LT(far->transform().position().y, 0.5f) << "the far end did not fall";

  undo();
  t.step();
  ASSERT_EQ(far->group.get(), near->group.get()) << "the arm is not whole again";
  expectGroupInvariants();
  const auto after = hangs();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_LT(distance(after[i].first, before[i].first), 0.003f) << "hang " << i << " is off its bearing";
    EXPECT_LT(angle(after[i].second, before[i].second), 0.3f) << "hang " << i << " is turned";
  }
  for (const bs_Bearing* bearing : live<bs_Bearing>()) EXPECT_TRUE(bearing->joint) << "a hinge was not remade";
}

// Ctrl+Shift+Z: "Undo" held with the shift button redoes.
TEST_F(Undo, UndoWithTheShiftButtonRedoes) {
  rowOfCubes(2);
  undo();
  ASSERT_EQ(blocks().size(), 1u);
  // The button is held across the tap and released afterwards, so undo() here acts as a redo and
  // brings the second cube back.
  feed->press("RedoShift");
  undo();
  feed->release("RedoShift");
  EXPECT_EQ(blocks().size(), 2u);
}

}  // namespace
}  // namespace gw::test
