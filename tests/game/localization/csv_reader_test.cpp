#include "game/localization/csv_reader.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

struct LineCase {
  // Becomes the suffix of the generated test's name, so it must be unique and hold no spaces or
  // punctuation.
  const char* name;
  std::string line;
  Fields fields;
};

class CsvLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CsvLine, SplitsIntoFields) { EXPECT_EQ(CSVReader::SplitCsvLine(GetParam().line), GetParam().fields); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvLine,
    ::testing::Values(LineCase{"Plain", "key,Text", {"key", "Text"}},
                      LineCase{"QuotedComma", "key,\"a, b\"", {"key", "a, b"}},
                      // The line keeps the doubled quote; the grid turns it into one.
                      LineCase{"DoubledQuote", "key,\"say \"\"hi\"\"\"", {"key", "say \"\"hi\"\""}},
                      LineCase{"EmptyMiddle", "a,,b", {"a", "", "b"}}, LineCase{"LeadingEmpty", ",b", {"", "b"}},
                      LineCase{"TrailingCommaAddsNothing", "a,", {"a"}},
                      LineCase{"CarriageReturnAddsOneEmpty", "key,Text\r", {"key", "Text", ""}},
                      LineCase{"UnterminatedQuoteIsPlainText", "key,\"open", {"key", "\"open"}},
                      LineCase{"EmptyQuotesArePlainText", "key,\"\"", {"key", "\"\""}},
                      LineCase{"TextAfterClosingQuote", "\"ab\"cd,e", {"ab", "cd", "e"}}, LineCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvGrid, IndexesColumnThenRowWithOneSpareRowAndSingleQuotes) {
  const CsvGrid grid = CSVReader::SplitCsvGrid("Key,Text\nk1,\"a \"\"b\"\"\"\nk2");
  ASSERT_EQ(grid.columns(), 2u);
  ASSERT_EQ(grid.rows(), 4u);  // three lines, one spare row
  EXPECT_EQ(grid.cell(0, 1), "k1");
  EXPECT_EQ(grid.cell(1, 1), "a \"b\"");
  EXPECT_EQ(grid.cell(0, 2), "k2");
  EXPECT_EQ(grid.cell(1, 2), "");
  EXPECT_EQ(grid.cell(0, 3), "");
}

TEST(CsvGrid, CrLfLinesGiveTheSameKeysAndTexts) {
  const CsvGrid lf = CSVReader::SplitCsvGrid("Key,Text\nk1,one\nk2,\"two, three\"\n");
  const CsvGrid crlf = CSVReader::SplitCsvGrid("Key,Text\r\nk1,one\r\nk2,\"two, three\"\r\n");
  for (std::size_t row = 1; row < 3; ++row)
    for (std::size_t column = 0; column < 2; ++column) EXPECT_EQ(lf.cell(column, row), crlf.cell(column, row));
  EXPECT_EQ(crlf.cell(2, 1), "");  // the CR's empty field
}

// As many commas on one line as there are lines: a grid of width times lines cells would take
// gigabytes for these 64 KB; the fields themselves are a few thousand.
TEST(CsvGrid, AWideAndLongTableTakesMemoryInProportionToItsText) {
  const std::string text = std::string(16384, ',') + std::string(16384, '\n') + "key,text";
  const CsvGrid grid = CSVReader::SplitCsvGrid(text);
  EXPECT_EQ(grid.columns(), 16384u);
  EXPECT_EQ(grid.rows(), 16386u);
  EXPECT_EQ(grid.cell(1, 16384), "text");
  EXPECT_EQ(grid.cell(16383, 16384), "");
  EXPECT_EQ(grid.cell(5, 16385), "") << "the spare row";
}

}  // namespace
