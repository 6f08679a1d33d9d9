/*
 * Plays the quick menu bar through taps, keys and catalogue choices, and checks after each that
 * the slot model, highlights, player mode, held objects and build preview agree. The slot items
 * and the selected index are reached through static accessors of QMSelection, so they belong to no
 * one scene. Slots count from 0, and a selected index of -1 means that none is selected. Selecting
 * is a toggle, so what a tap does depends on which slot was selected before it.
 */
#include <gtest/gtest.h>

#include "engine/input/virtual_input.h"
#include "game/content/panel_parts.h"
#include "tests/game/support/tools_fixture.h"

namespace gw::test {
namespace {

using Types = QMBItem::qmbTypes;

TEST_F(ToolsFixture, TheFirstFrameEmptiesEverySlotAndSelectsTheFirst) {
  EXPECT_EQ(uiQuickMenuBar::instance().get(), quickBar.bar);
  for (int slot = 0; slot < QMSelection::btnCount; ++slot) {
    // An ASSERT, because the next line dereferences the item and a null one would crash the run
    // instead of failing the test.
    ASSERT_TRUE(QMSelection::items()[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(QMSelection::items()[static_cast<std::size_t>(slot)]->type, Types::Empty);
    EXPECT_EQ(highlighted(slot), slot == 0) << "slot " << slot;
    EXPECT_TRUE(slotChild(slot, 0).activeSelf());
    EXPECT_EQ(slotChild(slot, 0).getComponent<Image>()->sprite(), emptySprite()) << "the empty sign";
    // Object names count from 1 while indices count from 0, so index 5 is "Slot6".
    EXPECT_EQ(slotObject(slot).name(), "Slot" + std::to_string(slot + 1));
  }
  EXPECT_EQ(QMSelection::selectedSlot(), 0);
  EXPECT_EQ(ModeController::mode(), PlayerMode::Normal);
}

// The slot model outlives a scene: a slot 0 left selected is tapped "again" on the first frame.
struct ToolsAfterReload : ToolsFixture {
  // Writes the index straight into the model, so no tap logic runs before the first frame.
  void beforeFirstFrame() override { QMSelection::selectedSlot() = 0; }
};

TEST_F(ToolsAfterReload, TheFirstFrameDeselectsASlotZeroLeftSelected) {
  EXPECT_EQ(QMSelection::selectedSlot(), -1);
  EXPECT_FALSE(highlighted(0));
  EXPECT_EQ(ModeController::mode(), PlayerMode::Normal);
}

TEST_F(ToolsFixture, TappingABlockSlotBuildsAndTappingItAgainStops) {
  aimAtGround(0.25f, 0.25f);
  fillWithBlock(2, "BlockBeam2");
  tapSlot(2);
  EXPECT_EQ(ModeController::mode(), PlayerMode::BuildTool);
  EXPECT_TRUE(highlighted(2));
  EXPECT_FALSE(highlighted(0));
  EXPECT_TRUE(previewShown());
  EXPECT_EQ(QMSelection::selectedBlock()->name(), "BlockBeam2");

  tapSlot(2);
  EXPECT_EQ(ModeController::mode(), PlayerMode::Normal);
  EXPECT_EQ(QMSelection::selectedSlot(), -1);
  EXPECT_FALSE(highlighted(2));
  EXPECT_FALSE(previewShown());
}

TEST_F(ToolsFixture, AnEmptySlotAfterTheHammerTakesTheHammerAway) {
  fillWithTool(1, EquipmentTypes::Hammer);
  tapSlot(1);
  // Stops the test here if the hand is empty, since front() on an empty container is undefined.
  ASSERT_EQ(handObjects().size(), 1u);
  EXPECT_NE(handObjects().front()->getComponent<Hammer>(), nullptr);

  // Slot 4 was not filled, yet it becomes the selected, highlighted slot; only a second tap on the
  // same slot leaves none selected.
  tapSlot(4);
  EXPECT_TRUE(handObjects().empty());
  EXPECT_EQ(ModeController::mode(), PlayerMode::Normal);
  EXPECT_TRUE(highlighted(4));
}

TEST_F(ToolsFixture, ACatalogueChoiceFillsTheSelectedSlotAndDeselectsIt) {
  tapSlot(3);
  toggleCatalogue();
  tapWidget(blockEntry("BlockWheel"));

  const QMBItem& item = *QMSelection::items()[3];
  EXPECT_EQ(item.type, Types::Block);
  // The item stores a position in manager->cObjects, which the icon check below uses to look up
  // the expected sprite.
  EXPECT_EQ(item.index, blockIndex("BlockWheel"));
  EXPECT_TRUE(slotChild(3, 0).activeSelf());
  EXPECT_EQ(slotChild(3, 0).getComponent<Image>()->sprite(),
            manager->cObjects[static_cast<std::size_t>(item.index)].Icon());
  EXPECT_EQ(QMSelection::selectedSlot(), -1);
  EXPECT_FALSE(highlighted(3));
  EXPECT_EQ(ModeController::mode(), PlayerMode::Normal);
  EXPECT_FALSE(windowOpen()) << "the window closes once the choice is made";

  fillEmpty(3);  // the empty entry clears the slot again
  EXPECT_EQ(QMSelection::items()[3]->type, Types::Empty);
  EXPECT_EQ(slotChild(3, 0).getComponent<Image>()->sprite(), catalogue.catalogue->deselect)
      << "the slot shows the sign of the entry that emptied it";
}

TEST_F(ToolsFixture, AChoiceWithNoSlotSelectedChangesNothing) {
  tapSlot(0);  // deselects the first frame's slot
  ASSERT_EQ(QMSelection::selectedSlot(), -1);
  toggleCatalogue();
  tapWidget(blockEntry("BlockCube"));
  for (const auto& item : QMSelection::items()) EXPECT_EQ(item->type, Types::Empty);
  EXPECT_EQ(QMSelection::selectedSlot(), -1);
  EXPECT_EQ(ModeController::mode(), PlayerMode::Normal);
  EXPECT_TRUE(windowOpen()) << "nothing was chosen, so the window stays for another try";
}

TEST_F(ToolsFixture, TheSlotKeysSelectAndTheBarStillWorksAfterBeingHidden) {
  fillWithBlock(5, "BlockPlate");
  tap("Slot6");
  EXPECT_EQ(QMSelection::selectedSlot(), 5);
  EXPECT_EQ(ModeController::mode(), PlayerMode::BuildTool);

  // A frame runs hidden and another shown, so both changes have taken effect before the tap.
  quickBar.root->setActive(false);  // hidden with the walking controls, say
  t.step();
  quickBar.root->setActive(true);
  t.step();
  tapSlot(1);
  EXPECT_EQ(QMSelection::selectedSlot(), 1);
  EXPECT_EQ(ModeController::mode(), PlayerMode::Normal);
  // With two listeners, one tap would toggle twice: slot 1 selected, then deselected, leaving -1.
  EXPECT_EQ(quickBar.slots[1]->onClick().listenerCount(), 1u) << "one listener per slot, not one per showing";
}

}  // namespace
}  // namespace gw::test
