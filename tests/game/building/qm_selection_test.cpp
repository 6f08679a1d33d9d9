/*
 * Checks how the selected slot is turned into a block or tool record. The fixture spawns a
 * BuildManager holding four blocks and one tool, and the tests write items and the selected slot
 * through QMSelection's static accessors. An item carries an index into the manager's lists; a
 * block that cannot be resolved gives null and one warning.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "game/building/build_manager.h"
#include "game/building/qm_selection.h"
#include "tests/support/test_world.h"

namespace {

struct SlotsFixture : ::testing::Test {
  gw::test::TestWorld t;
  // Members are initialised in declaration order, so t must stay above manager, whose initialiser
  // spawns into it.
  BuildManager* manager = [this] {
    auto* m = t.spawn("build").addComponent<BuildManager>();
    for (const char* name : {"b0", "b1", "b2", "b3"}) m->cObjects.emplace_back(name, bsObjectData::Fields{});
    m->cTools.emplace_back("connect", bsToolData::Fields{});
    return m;
  }();
  void SetUp() override { t.step(); }  // the manager publishes itself on its first frame
};

TEST_F(SlotsFixture, TheSelectedSlotResolvesIntoTheCatalogues) {
  EXPECT_EQ(BuildManager::instance().get(), manager);
  QMSelection::items()[2] = std::make_shared<QMBItem>(QMBItem{3, QMBItem::qmbTypes::Block});
  QMSelection::items()[4] = std::make_shared<QMBItem>(QMBItem{0, QMBItem::qmbTypes::Empty});
  QMSelection::selectedSlot() = 2;
  EXPECT_EQ(QMSelection::selectedBlock()->name(), "b3");
  QMSelection::selectedSlot() = 4;
  EXPECT_EQ(QMSelection::selectedBlock()->name(), "b0");  // an Empty item still resolves
  EXPECT_EQ(QMSelection::selectedTool()->name(), "connect");
}

TEST_F(SlotsFixture, AskingOutsideTheContractAnswersNoneWithALogLine) {
  gw::LogCapture log;
  EXPECT_EQ(QMSelection::selectedBlock(), nullptr);  // nothing selected
  QMSelection::selectedSlot() = 1;
  EXPECT_EQ(QMSelection::selectedBlock(), nullptr);  // an empty reference
  // The fixture has four blocks, so 3 is the last valid index.
  QMSelection::items()[1] = std::make_shared<QMBItem>(QMBItem{7, QMBItem::qmbTypes::Block});
  EXPECT_EQ(QMSelection::selectedBlock(), nullptr);  // past the end
  EXPECT_EQ(log.count(gw::LogLevel::Warning), 3u);
}

}  // namespace
