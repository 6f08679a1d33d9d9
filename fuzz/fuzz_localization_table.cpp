// Splits arbitrary bytes as a localization table and checks the grid's shape: rectangular, one
// spare row, and no cell that holds a field separator the reader should have split at.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/localization/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CsvGrid grid = CSVReader::SplitCsvGrid(text);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  for (const auto& column : grid) {
    if (column.size() != lines + 1) std::abort();
    for (const std::string& cell : column)
      if (cell.find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
