// A block's colour in a save: written only for a painted block, read back onto the block, and a
// damaged colour logged and left for the catalogue's, with the rest of the file built.
#include <gtest/gtest.h>

#include <string>

#include "engine/serialization/json.h"
#include "game/building/bs_paint.h"
#include "tests/game/support/save_fixture.h"

namespace gw::test {
namespace {

// One group of two cubes; the second's record ends with `color`, a JSON member or nothing.
std::string twoCubes(const std::string& color) {
  return R"({"GroupList":[{"gParts":[{"Id":"Cube","piId":1},)"
         R"({"pPosition":{"x":0.5,"y":0.0,"z":0.0},"Id":"Cube","piId":2)" +
         (color.empty() ? "" : "," + color) + "}]}]}";
}

class BlockColorSave : public SaveFixture {
 protected:
  // The loaded cubes' colours, by the x of the cube in its group.
  std::vector<BlockColor> loadedColors() {
    std::vector<std::pair<float, BlockColor>> found;
    for (bs_Paint* paint : live<bs_Paint>())
      if (paint->transform().position().z < -10)  // near the player, not the lift
        found.emplace_back(paint->transform().localPosition().x, paint->color());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BlockColor> colors;
    for (const auto& [x, color] : found) colors.push_back(color);
    return colors;
  }
  BlockColor cubeColor() const {
    const bs_Paint* paint = manager->getCObj("Cube")->BlockTemplate()->prototype().getComponent<bs_Paint>();
    return paint->catalogueColor();
  }
};

TEST_F(BlockColorSave, ColourFieldsLoadOntoTheirBlockOrLeaveTheCatalogueColour) {
  const struct {
    const char* name;
    std::string member;
    std::optional<BlockColor> painted;  // none: the catalogue's, with a warning when damaged
    bool warned;
  } cases[] = {
      {"missing", "", std::nullopt, false},
      {"lower case", R"("color":"#3f8fd8")", BlockColor{0x3f, 0x8f, 0xd8}, false},
      {"upper case", R"("color":"#3F8FD8")", BlockColor{0x3f, 0x8f, 0xd8}, false},
      {"no hash", R"("color":"3f8fd8")", std::nullopt, true},
      {"not hex", R"("color":"#zz8fd8")", std::nullopt, true},
      {"too short", R"("color":"#3f8fd")", std::nullopt, true},
      {"with alpha", R"("color":"#3f8fd8ff")", std::nullopt, true},
      {"a name", R"("color":"blue")", std::nullopt, true},
      {"empty", R"("color":"")", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bs_Paint* paint : live<bs_Paint>())
      if (paint->transform().position().z < -10) destroy(&paint->transform().root().gameObject());
    t.step();
    writeSave("cubes", twoCubes(c.member));
    LogCapture log;
    ASSERT_TRUE(store->Load("cubes")) << "never refused for a colour";
    EXPECT_EQ(log.contains("block 2 of group 1 has the colour"), c.warned);
    ASSERT_EQ(loadedColors().size(), 2u);
    EXPECT_EQ(loadedColors()[0], cubeColor());
    EXPECT_EQ(loadedColors()[1], c.painted.value_or(cubeColor()));
  }
}

TEST_F(BlockColorSave, AColourThatIsNoTextIsAFaultOfTheReaderAndBuildsNothing) {
  writeSave("cubes", twoCubes(R"("color":[63,143,216])"));
  LogCapture log;
  EXPECT_FALSE(store->Load("cubes"));
  EXPECT_TRUE(log.contains("color: expected a string"));
  EXPECT_TRUE(loadedColors().empty());
}

TEST_F(BlockColorSave, OnlyAPaintedBlockWritesAColourAndPaintingItBackDropsTheField) {
  writeSave("cubes", twoCubes(R"("color":"#3f8fd8")"));
  ASSERT_TRUE(store->Load("cubes"));
  std::vector<bs_Structure*> cubes;
  for (bs_Structure* block : blocks())
    if (block->transform().position().z < -10) cubes.push_back(block);
  ASSERT_EQ(cubes.size(), 2u);
  for (bs_Structure* cube : cubes) {
    const bs_Paint& paint = *cube->gameObject().getComponent<bs_Paint>();
    const std::string text = json::write(bsBlockData::capture(*cube), json::JsonStyle::Compact);
    if (paint.painted())
      EXPECT_NE(text.find(R"("color":"#3f8fd8")"), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("color"), std::string::npos) << text;
  }
  for (bs_Structure* cube : cubes) cube->gameObject().getComponent<bs_Paint>()->Paint(cubeColor());
  for (bs_Structure* cube : cubes) EXPECT_EQ(json::write(bsBlockData::capture(*cube)).find("color"), std::string::npos);
}

}  // namespace
}  // namespace gw::test
