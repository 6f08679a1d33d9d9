// Loading a save starts the building history afresh: its steps named blocks the load knows nothing of.
#include <gtest/gtest.h>

#include "tests/game/support/save_fixture.h"

namespace gw::test {
namespace {

using HistoryAndSaves = SaveFixture;

TEST_F(HistoryAndSaves, LoadingASaveClearsTheHistory) {
  hold("BlockCube");
  turnLikeTheWorld();
  cubeOnDeck(0.25f, 0.25f);
  ASSERT_EQ(manager->history.undoSteps(), 1u);
  writeSave("one", R"({"GroupList": [{"gPosition": {"x": 0.0, "y": 0.0, "z": 0.0},
      "gRotation": {"x": 0.0, "y": 0.0, "z": 0.0},
      "gParts": [{"pPosition": {"x": 0.0, "y": 0.0, "z": 0.0}, "pRotation": {"x": 0.0, "y": 0.0, "z": 0.0},
                  "Id": "Cube", "piId": -1, "bearing": []}]}]})");
  ASSERT_TRUE(store->Load("one"));
  EXPECT_EQ(manager->history.undoSteps(), 0u);
  EXPECT_EQ(manager->history.redoSteps(), 0u);
}

}  // namespace
}  // namespace gw::test
