// The save file's text: the configuration texts (numbers, flags, the seat's JSON inside a
// string) and the JSON image of the records, on every device language.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "engine/serialization/json.h"
#include "game/persistence/config_text.h"
#include "game/persistence/save_files.h"
#include "game/persistence/save_records.h"

namespace {

using gw::json::JsonStyle;

// Each row is checked both ways. Plain notation holds from 0.0001 up to seven whole digits;
// 0.00001 and 1e7 lie just past those ends and switch to an exponent with a sign and at least two
// digits.
TEST(ConfigText, NumbersHaveAtMostSevenSignificantDigitsAndAPoint) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.5f, "0.5"},
               {90, "90"},
               {-22.5f, "-22.5"},
               {0, "0"},
               {0.0001f, "0.0001"},
               {0.00001f, "1E-05"},
               {1e7f, "1E+07"},
               {1234567, "1234567"},
               {12345678, "1.234568E+07"},
               {1.0f / 3, "0.3333333"},
               {123.4567891f, "123.4568"},
               {0.75f, "0.75"},
               {-0.00012345f, "-0.00012345"},
               {3e-20f, "3E-20"}};
  for (const auto& c : cases) {
    EXPECT_EQ(config_text::formatNumber(c.value), c.text) << c.value;
    // Seven digits don't pin down every float: 12345678 is written as 1.234568E+07 and reads back
    // as 12345680, two float steps away, within the four that EXPECT_FLOAT_EQ allows. A text that
    // fails to parse becomes -999, which matches no row.
    EXPECT_FLOAT_EQ(config_text::parseNumber(c.text).value_or(-999), c.value) << c.text;
  }
}

TEST(ConfigText, ReadsSignsPointsAndExponentsAndNothingElse) {
  for (const char* good : {"+1.5", " 2 ", "1e3", "-0.5", ".25", "1E+07", "7."})
    EXPECT_TRUE(config_text::parseNumber(good)) << good;
  // The C library's strtof would take "inf", "nan" and "0x10", so the parser has to be stricter
  // than that; "1e40" is well formed but beyond the largest float, about 3.4e38.
  for (const char* bad : {"", " ", "1,5", "abc", "inf", "nan", "1e40", "0x10", "1.5x", "++1", "+-1", "1 2"})
    EXPECT_FALSE(config_text::parseNumber(bad)) << bad;
  // Case and surrounding spaces don't matter, and nullopt keeps an unreadable flag apart from a
  // real false.
  EXPECT_EQ(config_text::parseFlag(" TRUE "), true);
  EXPECT_EQ(config_text::parseFlag("false"), false);
  EXPECT_EQ(config_text::parseFlag("yes"), std::nullopt);
  EXPECT_EQ(config_text::parseFlag("1"), std::nullopt);
}

TEST(ConfigText, RotatorTextHasExactlyThreeFields) {
  EXPECT_EQ(config_text::rotatorText({90, false, 0.5f}), "90,False,0.5");
  const auto read = config_text::parseRotator("45, true ,1");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->angle, 45);
  EXPECT_TRUE(read->loop);
  EXPECT_EQ(read->powerMul, 1);
  // One wrong field count, flag or separator refuses the whole text, so no partly filled rotator
  // comes back.
  for (const char* bad : {"90,False", "90,False,0.5,1", "90,maybe,0.5", "90;False;0.5", ""})
    EXPECT_FALSE(config_text::parseRotator(bad)) << bad;
}

class DecimalCommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // setlocale returns null when the locale isn't installed. A skip here still runs TearDown,
    // which undoes a setlocale that did succeed.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") || *std::localeconv()->decimal_point != ',')
      GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/setup-test-locale makes one)";
    std::locale::global(std::locale("de_DE.UTF-8"));
  }
  void TearDown() override {
    // Setting a named global C++ locale also sets the C one, so the C locale is restored last.
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
  }

 private:
  // A null argument only queries. The name is copied because later setlocale calls may overwrite
  // the returned buffer.
  std::string previousC_ = std::setlocale(LC_ALL, nullptr);
  std::locale previousCpp_;
};

// The comma is also the field separator: with decimal commas this text would become
// "22,5,True,0,75", five fields instead of three.
TEST_F(DecimalCommaLocale, RotatorTextKeepsThePointAndReadsBack) {
  EXPECT_EQ(config_text::rotatorText({22.5f, true, 0.75f}), "22.5,True,0.75");
  const auto read = config_text::parseRotator("22.5,True,0.75");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->angle, 22.5f);
  EXPECT_EQ(read->powerMul, 0.75f);
  EXPECT_EQ(config_text::motorText({0.2f}), "0.2");
}

TEST(SeatText, IsCompactJsonAndKeepsQuotesBackslashesAndCyrillic) {
  EXPECT_EQ(config_text::seatText({}), R"({"controls":[]})");
  // The label ends in a backslash followed by the letter n, not a line break, so the JSON below
  // doubles that backslash.
  const std::string label = "say \"go\" \\ back\\n Руль";
  const bsSeatData seat{{{{1.5f, -2}, label}, {{0, 0}, ""}}};
  const std::string text = config_text::seatText(seat);
  EXPECT_EQ(text, R"({"controls":[{"pos":{"x":1.5,"y":-2.0},"description":"say \"go\" \\ back\\n Руль"},)"
                  R"({"pos":{"x":0.0,"y":0.0},"description":""}]})");

  // Through the file: the seat text is a string inside the file's JSON, escaped once more.
  bsContainerData file;
  file.GroupList.push_back(
      {.gParts = {{.Id = "Seat",
                   .piId = 5,
                   .itr = bsInteractBlockData{.con = {{7, 8}}, .cfgType = cfgBlockType::Seat, .cfg = text}}}});
  const save_files::ReadResult back = save_files::parseConstruction(gw::json::write(file));
  ASSERT_TRUE(back.data) << back.reason.english << " " << back.detail;
  bsSeatData read;
  // parseSeat gives a false result on success and fills `read`.
  ASSERT_FALSE(config_text::parseSeat(back.data->GroupList[0].gParts[0].itr->cfg, read));
  ASSERT_EQ(read.controls.size(), 2u);
  EXPECT_EQ(read.controls[0].description, label);
  EXPECT_EQ(read.controls[0].pos.x, 1.5f);
}

// No `itr` is set, yet an empty one is written; the unpainted block gets no colour field.
TEST(SaveJson, APlainBlockIsWrittenWithEveryFieldInOrder) {
  bsContainerData file;
  file.GroupList.push_back(
      {.gPosition = {0, 0.5f, 0}, .gParts = {{.pRotation = {0, 270, 0}, .Id = "Cube", .piId = -416}}});
  EXPECT_EQ(gw::json::write(file, JsonStyle::Compact),
            R"({"GroupList":[{"gPosition":{"x":0.0,"y":0.5,"z":0.0},"gRotation":{"x":0.0,"y":0.0,"z":0.0},)"
            R"("gParts":[{"pPosition":{"x":0.0,"y":0.0,"z":0.0},"pRotation":{"x":0.0,"y":270.0,"z":0.0},)"
            R"("Id":"Cube","piId":-416,"bearing":[],"itr":{"con":{"outputsIdx":[]},"cfgType":0,"cfg":""}}]}]})");
}

TEST(SaveJson, IndentedAndCompactFilesReadTheSame) {
  bsContainerData file;
  file.GroupList.push_back(
      {.gParts = {{.Id = "Motor",
                   .piId = -452,
                   .bearing = {{.piId = -488, .inverse = true, .partId = 0, .dir = {0, 1, 0}}},
                   .itr = bsInteractBlockData{.con = {{-488}}, .cfgType = cfgBlockType::Motor, .cfg = "0.5"}}}});
  const auto indented = save_files::parseConstruction(gw::json::write(file, JsonStyle::Indented));
  const auto compact = save_files::parseConstruction(gw::json::write(file, JsonStyle::Compact));
  ASSERT_TRUE(indented.data && compact.data);
  EXPECT_EQ(*indented.data, *compact.data);
  EXPECT_EQ(*indented.data, file);
  // Without this, two compact texts would pass the comparisons above.
  EXPECT_NE(gw::json::write(file, JsonStyle::Indented).find("\n    "), std::string::npos);
}

}  // namespace
