#pragma once
// Splits the text of a localization table into cells. Fields are separated by commas and may be
// quoted (then they may hold commas, and "" stands for one quote). The grid is indexed
// [column][row] and has one empty row more than the text has lines.
#include <string>
#include <string_view>
#include <vector>

using CsvGrid = std::vector<std::vector<std::string>>;

struct CSVReader {
  static CsvGrid SplitCsvGrid(std::string_view csvText);
  // The fields of one line, scanned left to right. A field is empty (next to a comma, CR or
  // LF), quoted, or a run of anything but comma, CR and LF; one comma may follow it. So a CR
  // ending a line yields one more, empty, field, and a trailing comma none.
  static std::vector<std::string> SplitCsvLine(std::string_view line);
};
