/*
 * Checks the parser that turns catalogue text into records or an error. The shipped text must
 * pass, while small texts with one fault each must give no file and a message holding the expected
 * words. Colours are read from hex strings on their own.
 */
#include <gtest/gtest.h>

#include "engine/platform/resources.h"
#include "game/content/catalogue_file.h"

namespace {

TEST(CatalogueFile, TheShippedCatalogueIsValid) {
  const auto text = gw::Resources::loadText("catalogue");
  ASSERT_TRUE(text.has_value());
  const CatalogueParseResult parsed = parseCatalogue(*text);
  ASSERT_TRUE(parsed.file) << parsed.error;
  EXPECT_GE(parsed.file->blocks.size(), 16u);
  // The parser wants bearingId to name the one bearing, so a block added or removed ahead of index
  // 12 means changing the id in the file too.
  EXPECT_EQ(parsed.file->blocks[12].kind, "bearing");
  EXPECT_EQ(parsed.file->tools.size(), 5u);
}

// Each case breaks one rule of a small valid catalogue; the message must name the entry.
TEST(CatalogueFile, RefusesABrokenFileNamingTheEntry) {
  // Ends after block 0 with the blocks array still open, so a case can add the bearing as block 1
  // and its faulty entry as block 2, then close the brackets itself.
  const std::string head = R"({"bearingId": 1, "blocks": [{"name": "BlockCube", "Id": "Cube"},)";
  const std::string bearing = R"({"name": "BlockBearing", "Id": "Bearing", "kind": "bearing"})";
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {head + bearing + R"(, {"name": "TileCub", "Id": "Cub"}]})", "Id 'Cub' already occurs in the name of block 0"},
      {head + bearing + R"(, {"name": "Tile", "Id": "Floor"}]})", "does not contain its Id"},
      {head + bearing + R"(, {"name": "BlockOrb", "Id": "Orb", "shape": "sphere"}]})",
       "block 2 'BlockOrb': unknown shape"},
      {head + bearing + R"(, {"name": "BlockOrb", "Id": "Orb", "kind": "rocket"}]})", "unknown kind"},
      {head + bearing + R"(, {"name": "BlockHuge", "Id": "Huge", "size": {"x": 0, "y": 1, "z": 1}}]})", "size must be"},
      {head + bearing + R"(, {"name": "BlockOdd", "Id": "Odd", "faces": ["up"]}]})", "unknown face 'up'"},
      {head + bearing + R"(, {"name": "BlockRed", "Id": "Red", "color": "red"}]})", "colour 'red'"},
      {head + R"({"name": "BlockPlain", "Id": "Plain"}]})", "bearingId 1 does not name the bearing"},
      {head + bearing + R"(, {"name": "BlockHinge", "Id": "Hinge", "kind": "bearing"}]})", "second bearing"},
      {head + bearing + R"(], "tools": [{"name": "ToolX", "type": "Laser"}]})", "tool 0 'ToolX': unknown type"},
      {R"({"blocks": "nope"})", "not readable"},
  };
  for (const Case& c : cases) {
    const CatalogueParseResult parsed = parseCatalogue(c.text);
    EXPECT_FALSE(parsed.file) << c.text;
    EXPECT_NE(parsed.error.find(c.expected), std::string::npos) << parsed.error;
  }
}

TEST(CatalogueFile, HexColours) {
  // The pairs are red, green, blue and alpha: 80 is 128 and 40 is 64. Without the last pair alpha
  // is 1; a wrong length or a digit outside hex gives no colour.
  const auto c = parseHexColor("#ff800040");
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(c->g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c->a, 64.0f / 255.0f);
  EXPECT_FLOAT_EQ(parseHexColor("#000000")->a, 1.0f);
  EXPECT_FALSE(parseHexColor("#12345"));
  EXPECT_FALSE(parseHexColor("#gg0000"));
}

}  // namespace
