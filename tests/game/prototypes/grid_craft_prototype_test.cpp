// The grid builder through its scene: building on the ground and on blocks onto half-grid cells,
// a right click against a right drag, and the split of a vehicle that falls apart.
#include "engine/platform/log.h"
#include "game/prototypes/block_info.h"
#include "game/prototypes/block_list.h"
#include "game/prototypes/car.h"
#include "game/prototypes/force.h"
#include "game/prototypes/new_craft.h"
#include "game/prototypes/prototype_content.h"
#include "tests/game/prototypes/builder_view.h"
#include "tests/game/prototypes/prototype_fixture.h"

namespace gw::test {
namespace {

// Builds vehicles block by block through the grid builder's own mouse input and checks the list of
// cells each vehicle keeps. Building adds a record with a whole-number cell to the vehicle's
// BlockList; deleting removes one and then checks which blocks still hang together, moving a loose
// cluster to a vehicle of its own. Tests aim at block faces in world units, where one cell is 0.5,
// and compare cells in list order. Positions are read afresh after longer runs, because vehicles
// can move.
constexpr float kFace = 0.25f;  // half a block

class GridCraftPrototype : public PrototypeFixture {
 protected:
  void SetUp() override {
    load(kProtoGridCraftScene);
    craft = find<NewCraft>();
    ASSERT_NE(craft, nullptr);
    viewFrom(*craft, {1.5f, 2.5f, -3}, {0.5f, 0, 0});
    t.step();
  }

  std::vector<Car*> vehicles() {
    std::vector<Car*> cars;
    for (GameObject* root : t.world().activeScene().rootObjects())
      if (Car* car = root->getComponent<Car>(); car && !root->isDestroyPending()) cars.push_back(car);
    return cars;
  }

  static BlockList& listOf(Car& car) { return *car.gameObject().getComponentInChildren<BlockList>(); }

  // Keeps the order of the list, so comparisons check the order in which blocks were added as well
  // as the cells.
  static std::vector<Vec3i> cellsOf(const BlockList& list) {
    std::vector<Vec3i> cells;
    for (const GenPtr& record : list.BlockCol) cells.push_back(record->Position);
    return cells;
  }

  // Three blocks in a row along +x from the origin: cells (0, 0, 0), (1, 0, 0), (2, 0, 0).
  BlockList& buildRowOfThree() {
    buildAt({0.1f, prototype_content::kGroundTop, 0.1f});
    // Each click lands on the +x face of the block before: the first ends at 0.25, the second,
    // centred at 0.5, ends at 0.75.
    buildAt({kFace, 0, 0});
    buildAt({0.5f + kFace, 0, 0});
    EXPECT_EQ(vehicles().size(), 1u);
    BlockList& list = listOf(*vehicles().front());
    EXPECT_EQ(cellsOf(list), (std::vector<Vec3i>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    return list;
  }

  NewCraft* craft = nullptr;
};

TEST_F(GridCraftPrototype, DeletingTheMiddleOfARowOfThreeLeavesTwoVehicles) {
  BlockList& list = buildRowOfThree();
  // Taken before the deletion, because the split removes records from this list and the old
  // indexes no longer hold.
  const Ref<GameObject> first = list.BlockCol[0]->obj_pos, last = list.BlockCol[2]->obj_pos;
  LogCapture log;
  pointAt({0.5f, kFace, 0});
  clickMouse(MouseButton::Right);
  EXPECT_TRUE(log.contains("Конец проверки"));

  ASSERT_EQ(vehicles().size(), 2u);
  EXPECT_EQ(cellsOf(list), (std::vector<Vec3i>{{0, 0, 0}})) << "the first cluster stays";
  EXPECT_EQ(first->name(), "GO_0");
  EXPECT_EQ(last->name(), "GO_1");
  // The vehicles are told apart by name, so the test does not depend on the order of the roots.
  Car* split = vehicles()[0]->gameObject().name() == "BlockIndex_1" ? vehicles()[0] : vehicles()[1];
  ASSERT_EQ(split->gameObject().name(), "BlockIndex_1");
  BlockList& splitList = listOf(*split);
  // The block keeps its old cell in the new list instead of starting again from the origin.
  EXPECT_EQ(cellsOf(splitList), (std::vector<Vec3i>{{2, 0, 0}}));
  EXPECT_EQ(last->transform().parent(), &splitList.transform());
  EXPECT_EQ(last->getComponent<BlockInfo>()->parent.get(), &splitList.gameObject());

  // Built onto the split-off vehicle, a block continues its cells.
  t.step(20);
  buildAt(last->transform().position() + Vec3{kFace, 0, 0});
  EXPECT_EQ(cellsOf(splitList), (std::vector<Vec3i>{{2, 0, 0}, {3, 0, 0}}));
}

TEST_F(GridCraftPrototype, AVehicleThatStillHangsTogetherStaysWhole) {
  BlockList& list = buildRowOfThree();
  // This is the end of the row, so the two blocks left still touch and form a single cluster.
  pointAt({1.0f, kFace, 0});
  clickMouse(MouseButton::Right);
  ASSERT_EQ(vehicles().size(), 1u);
  EXPECT_EQ(cellsOf(list), (std::vector<Vec3i>{{0, 0, 0}, {1, 0, 0}}));
  for (const GenPtr& record : list.BlockCol) EXPECT_EQ(record->obj_pos->name(), "GO_0");
}

TEST_F(GridCraftPrototype, DeletingTheFirstBlockKeepsTheCellsOfLaterBlocksRight) {
  BlockList& list = buildRowOfThree();
  pointAt({0, kFace, 0});
  clickMouse(MouseButton::Right);
  ASSERT_EQ(vehicles().size(), 1u);
  EXPECT_EQ(cellsOf(list), (std::vector<Vec3i>{{1, 0, 0}, {2, 0, 0}}));
  t.step(20);
  // Index 1 now holds the block at cell 2, so its +x neighbour is cell 3. A cell worked out from
  // the list's length would come out as 2 and clash with it.
  buildAt(list.BlockCol[1]->obj_pos->transform().position() + Vec3{kFace, 0, 0});
  EXPECT_EQ(cellsOf(list), (std::vector<Vec3i>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
}

TEST_F(GridCraftPrototype, ARightClickDeletesTheOnlyBlockWithItsVehicleAndARightDragOnlyTurns) {
  buildAt({0.1f, prototype_content::kGroundTop, 0.1f});
  ASSERT_EQ(vehicles().size(), 1u);
  // The reference turns false once the object is gone, so it can be tested after the deletion.
  const Ref<GameObject> root = &vehicles().front()->gameObject();
  // Worked out once, before the view turns: the pointer stays put and only the movement passed
  // with it drives the drag.
  const Vec2 onBlock = screenPointOf({0, kFace, 0});

  raw().moveMouse(onBlock, {});
  // Pressed over the block on purpose, so that a drag mistaken for a click would delete it.
  raw().pressMouseButton(MouseButton::Right);
  t.step();
  const float yawBefore = craft->yaw;
  for (int frame = 0; frame < 5; ++frame) {
    raw().moveMouse(onBlock, {30, 0});
    t.step();
  }
  raw().releaseMouseButton(MouseButton::Right);
  t.step(2);
  EXPECT_NE(craft->yaw, yawBefore) << "the drag turned the view";
  EXPECT_TRUE(root) << "a drag deletes nothing";

  // The drag has turned the view, so it is set back to bring the block into sight before the
  // click.
  viewFrom(*craft, {1.5f, 2.5f, -3}, {0.5f, 0, 0});
  t.step();
  pointAt({0, kFace, 0});
  clickMouse(MouseButton::Right);
  t.step();
  EXPECT_FALSE(root) << "the only block takes its vehicle with it";
  EXPECT_TRUE(vehicles().empty());
}

TEST_F(GridCraftPrototype, ABlockBuiltNextToAnOffCellBlockLandsOnTheHalfGrid) {
  buildAt({0.1f, prototype_content::kGroundTop, 0.1f});
  BlockList& list = listOf(*vehicles().front());
  t.step(20);
  GameObject& first = *list.BlockCol[0]->obj_pos;
  // Moves the block slightly off its cell; a neighbour placed relative to it would land at (0.53,
  // 0, -0.02) and not at (0.5, 0, 0).
  first.transform().setLocalPosition(first.transform().localPosition() + Vec3{0.03f, 0, -0.02f});
  t.step();
  buildAt(first.transform().position() + Vec3{kFace, 0, 0});
  ASSERT_EQ(list.BlockCol.size(), 2u);
  EXPECT_EQ(list.BlockCol[1]->obj_pos->transform().localPosition(), (Vec3{0.5f, 0, 0}));
  EXPECT_EQ(list.BlockCol[1]->Position, (Vec3i{1, 0, 0}));
}

TEST_F(GridCraftPrototype, NumberKeysSelectOnlyBlocksTheListHas) {
  tapKey(KeyCode::Alpha3);
  EXPECT_EQ(craft->BoxIndex, 2);
  // Only indexes 0 and 1 remain, while the selection stays at 2 from the key before. That stale
  // index is what the click at the end tries to build from.
  craft->BlockList.resize(2);
  LogCapture log;
  tapKey(KeyCode::Alpha4);
  EXPECT_EQ(craft->BoxIndex, 2) << "a key beyond the list keeps the selection";
  EXPECT_TRUE(log.contains("no block 4"));
  buildAt({0.1f, prototype_content::kGroundTop, 0.1f});
  EXPECT_TRUE(vehicles().empty()) << "nothing is built from a selection the list lacks";
}

TEST_F(GridCraftPrototype, TheCursorMarkerFollowsTheMouseInViewportUnits) {
  // A quarter of the width and half of the height, so the expected marker position does not depend
  // on the screen size.
  raw().moveMouse({static_cast<float>(Screen::width()) / 4, static_cast<float>(Screen::height()) / 2}, {});
  t.step();
  EXPECT_EQ(find<fd>()->im->transform().position(), (Vec3{0.25f, 0.5f, 0}));
}

}  // namespace
}  // namespace gw::test
