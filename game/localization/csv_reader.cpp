#include "game/localization/csv_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

bool endsField(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The end of a quoted field starting at `open` (just past its closing quote), or none. Its
// content is at least one character, each a non-quote or a doubled quote; when the line ends
// inside the quotes, the last doubled quote taken is read as the closing quote plus the start
// of what follows, as long as something lies before it.
std::optional<std::size_t> quotedFieldEnd(std::string_view line, std::size_t open) {
  std::size_t at = open + 1;
  std::optional<std::size_t> lastDoubled;
  while (at < line.size()) {
    if (line[at] != '"') {
      ++at;
    } else if (at + 1 < line.size() && line[at + 1] == '"') {
      lastDoubled = at;
      at += 2;
    } else {
      break;
    }
  }
  if (at < line.size() && at > open + 1) return at + 1;
  if (at >= line.size() && lastDoubled && *lastDoubled > open + 1) return *lastDoubled + 1;
  return std::nullopt;
}

std::string unescapeQuotes(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    out += field[i];
    if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
  }
  return out;
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    if (endsField(line[at])) {
      fields.emplace_back();
      // An empty field before a CR or LF takes nothing: the scan moves past that character.
      at += 1;
      continue;
    }
    if (line[at] == '"') {
      if (const std::optional<std::size_t> end = quotedFieldEnd(line, at)) {
        fields.emplace_back(line.substr(at + 1, *end - at - 2));
        at = *end;
        if (at < line.size() && line[at] == ',') ++at;
        continue;
      }
    }
    std::size_t end = at;
    while (end < line.size() && !endsField(line[end])) ++end;
    fields.emplace_back(line.substr(at, end - at));
    at = end;
    if (at < line.size() && line[at] == ',') ++at;
  }
  return fields;
}

CsvGrid::CsvGrid(std::vector<std::vector<std::string>> lines) : lines_(std::move(lines)) {
  for (const auto& fields : lines_) columns_ = std::max(columns_, fields.size());
}

const std::string& CsvGrid::cell(std::size_t column, std::size_t row) const {
  static const std::string kEmpty;
  if (row >= lines_.size() || column >= lines_[row].size()) return kEmpty;
  return lines_[row][column];
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view csvText) {
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = csvText.find('\n', start);
    lines.push_back(SplitCsvLine(csvText.substr(start, end == std::string_view::npos ? end : end - start)));
    for (std::string& field : lines.back()) field = unescapeQuotes(field);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return CsvGrid(std::move(lines));
}
