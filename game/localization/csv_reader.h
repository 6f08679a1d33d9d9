#pragma once
// Splits the text of a localization table into cells. Fields are separated by commas and may be
// quoted (then they may hold commas, and "" stands for one quote). The grid reads by column and
// row and has one empty row more than the text has lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The cells of a table as a grid as wide as its widest line, kept as each line's own fields, so
// its memory follows the text's size and not its width times its lines (a table is outside
// input: 2,000 commas on one line and 2,000 line breaks must not make four million cells).
class CsvGrid {
 public:
  CsvGrid() = default;
  explicit CsvGrid(std::vector<std::vector<std::string>> lines);

  std::size_t columns() const { return columns_; }
  std::size_t rows() const { return lines_.size() + 1; }
  // Empty beyond the fields of the cell's line, and in the spare last row.
  const std::string& cell(std::size_t column, std::size_t row) const;

 private:
  std::vector<std::vector<std::string>> lines_;
  std::size_t columns_ = 0;
};

struct CSVReader {
  static CsvGrid SplitCsvGrid(std::string_view csvText);
  // The fields of one line, scanned left to right. A field is empty (next to a comma, CR or
  // LF), quoted, or a run of anything but comma, CR and LF; one comma may follow it. So a CR
  // ending a line yields one more, empty, field, and a trailing comma none.
  static std::vector<std::string> SplitCsvLine(std::string_view line);
};
