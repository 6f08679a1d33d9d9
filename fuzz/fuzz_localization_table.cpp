// Splits arbitrary bytes as a localization table and checks the grid's shape: one row a line and
// one spare, and no cell that holds a line break the reader should have split at.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/localization/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CsvGrid grid = CSVReader::SplitCsvGrid(text);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (grid.rows() != lines + 1) std::abort();
  for (std::size_t row = 0; row < grid.rows(); ++row)
    for (std::size_t column = 0; column < grid.columns(); ++column)
      if (grid.cell(column, row).find('\n') != std::string::npos) std::abort();
  return 0;
}
