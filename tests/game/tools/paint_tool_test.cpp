// The paint tool as the player reaches it: "Use" on a block paints the whole block, a long press
// or "PickColor" takes a block's colour onto the brush, undo and redo take paint back and forth,
// and mirror building paints the mirror image too.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/building/bs_paint.h"
#include "game/tools/paint_tool.h"
#include "tests/game/support/build_fixture.h"

namespace gw::test {
namespace {

constexpr BlockColor kBlue = PaintTool::kPalette[6];
constexpr BlockColor kRed = PaintTool::kPalette[0];

class PaintToolTest : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    PaintTool::brush() = kBlue;
  }
  // The brush in hand, as equipping the tool leaves it.
  void takeBrush() {
    ModeController::setMode(PlayerMode::PaintTool);
    t.spawn("Brush").addComponent<PaintTool>();
    t.step();
  }
  void aimAtTop(const bs_Structure& block) {
    aimAtFace(block.transform().position(), Vec3::up());
    t.step();
  }
  void holdFor(const char* button, float seconds) {
    feed->press(button);
    t.stepSeconds(seconds);
    feed->release(button);
    t.step();
  }
  static bs_Paint& paintOf(const bs_Structure& block) { return *block.gameObject().getComponent<bs_Paint>(); }
  // What the player sees: the block's body (a cube's only renderer) drawn in `color`.
  static void expectShows(const bs_Structure& block, BlockColor color) {
    const std::vector<MeshRenderer*> drawn = block.gameObject().getComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(drawn.empty());
    for (const MeshRenderer* r : drawn) EXPECT_EQ(BlockColor::of(r->drawnMaterial().color()), color);
  }
};

TEST_F(PaintToolTest, UsePaintsTheAimedBlockAndUndoAndRedoTakeThePaintBackAndForth) {
  std::vector<bs_Structure*> row = rowOfCubes(2);
  const BlockColor catalogue = paintOf(*row[1]).catalogueColor();
  takeBrush();
  aimAtTop(*row[1]);
  tap("Use");
  EXPECT_EQ(paintOf(*row[1]).color(), kBlue);
  expectShows(*row[1], kBlue);
  EXPECT_EQ(paintOf(*row[0]).color(), catalogue) << "only the aimed block";
  expectShows(*row[0], catalogue);

  tap("Use");  // the same colour again is no step of its own
  tap("Undo");
  EXPECT_EQ(paintOf(*row[1]).color(), catalogue);
  expectShows(*row[1], catalogue);
  EXPECT_EQ(manager->history.undoSteps(), 2u) << "the two cubes' placements stay";
  tap("Redo");
  EXPECT_EQ(paintOf(*row[1]).color(), kBlue);
  expectShows(*row[1], kBlue);
}

TEST_F(PaintToolTest, APaintedBlockRemovedAndPutBackByUndoKeepsItsColour) {
  std::vector<bs_Structure*> row = rowOfCubes(2);
  takeBrush();
  aimAtTop(*row[1]);
  tap("Use");
  const Vec3 cell = row[1]->transform().position();
  hold("BlockCube");
  aimAtTop(*row[1]);
  remove();
  ASSERT_EQ(blockAt(cell), nullptr);
  tap("Undo");
  ASSERT_NE(blockAt(cell), nullptr);
  EXPECT_EQ(paintOf(*blockAt(cell)).color(), kBlue);
}

TEST_F(PaintToolTest, ALongPressOrPickColorTakesTheAimedBlocksColourAndPaintsNothing) {
  std::vector<bs_Structure*> row = rowOfCubes(2);
  takeBrush();
  aimAtTop(*row[1]);
  tap("Use");
  const BlockColor catalogue = paintOf(*row[0]).catalogueColor();

  PaintTool::brush() = kRed;
  aimAtTop(*row[1]);
  holdFor("Use", PaintTool::kLongPress + 0.1f);
  EXPECT_EQ(PaintTool::brush(), kBlue);
  EXPECT_EQ(paintOf(*row[1]).color(), kBlue) << "the long press painted it";

  aimAtTop(*row[0]);
  tap("PickColor");
  EXPECT_EQ(PaintTool::brush(), catalogue);

  aimAt({30, 0, 30}, Vec3::up());  // the ground has no colour to take
  t.step();
  tap("PickColor");
  tap("Use");
  EXPECT_EQ(PaintTool::brush(), catalogue);
  EXPECT_EQ(manager->history.undoSteps(), 3u) << "two placements and one painting";
}

TEST_F(PaintToolTest, MirrorBuildingPaintsTheMirrorImageInTheSameStep) {
  std::vector<bs_Structure*> row = rowOfCubes(5);
  aimAtFace(row[2]->transform().position(), Vec3::up());
  t.step(2);
  tap("Mirror");
  ASSERT_EQ(manager->mirror.axis(), MirrorBuilding::Axis::X);
  const BlockColor catalogue = paintOf(*row[0]).catalogueColor();
  takeBrush();

  aimAtTop(*row[4]);
  tap("Use");
  EXPECT_EQ(paintOf(*row[0]).color(), kBlue) << "the mirror image";
  EXPECT_EQ(paintOf(*row[3]).color(), catalogue);
  aimAtTop(*row[2]);  // on the plane: its own image
  tap("Use");
  EXPECT_EQ(paintOf(*row[2]).color(), kBlue);

  tap("Undo");
  EXPECT_EQ(paintOf(*row[2]).color(), catalogue);
  EXPECT_EQ(paintOf(*row[4]).color(), kBlue);
  tap("Undo");
  EXPECT_EQ(paintOf(*row[4]).color(), catalogue);
  EXPECT_EQ(paintOf(*row[0]).color(), catalogue) << "one undo takes back both";
  tap("Redo");
  EXPECT_EQ(paintOf(*row[4]).color(), kBlue);
  EXPECT_EQ(paintOf(*row[0]).color(), kBlue);
}

}  // namespace
}  // namespace gw::test
