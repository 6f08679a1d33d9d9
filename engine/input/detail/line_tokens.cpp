/*
 * Cuts text into lines and lines into words or quoted strings, and reads numbers strictly.
 * tokenizeLine walks one position through the line and passes it to readQuoted, which leaves it
 * just past the closing quote. It stops at the first fault, so the error must be looked at before
 * the tokens.
 */
#include "engine/input/detail/line_tokens.h"

#include <charconv>
#include <cmath>

#include "engine/platform/utf8.h"

namespace gw::detail {

// The views point into `text`, which must outlive them. A final line end adds no empty line: "a\n"
// gives one line, "a\n\nb" gives three.
std::vector<std::string_view> splitLines(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Reads the quoted string starting at line[pos] == '"'; advances pos past the closing quote.
std::optional<std::string> readQuoted(std::string_view line, std::size_t& pos, std::string& error) {
  std::string text;
  for (++pos; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (c == '"') {
      ++pos;
      return text;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash as the last character has nothing to escape, so the string counts as not closed.
    if (++pos == line.size()) break;
    switch (line[pos]) {
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      default:
        error = "unknown escape \\" + std::string(1, line[pos]) + " in a quoted string (use \\\" \\\\ \\n or \\t)";
        return std::nullopt;
    }
  }
  error = "a quoted string is not closed";
  return std::nullopt;
}

}  // namespace

TokenizedLine tokenizeLine(std::string_view line) {
  TokenizedLine result;
  if (!utf8::isValid(line)) {
    result.error = "the line is not valid UTF-8";
    return result;
  }
  if (line.find('\0') != std::string_view::npos) {
    result.error = "the line holds a NUL character";
    return result;
  }
  std::size_t pos = 0;
  while (pos < line.size()) {
    const char c = line[pos];
    if (isSpace(c)) {
      ++pos;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::optional<std::string> text = readQuoted(line, pos, result.error);
      if (!text) return result;
      // Without this check, "a"b would silently read as two tokens.
      if (pos < line.size() && !isSpace(line[pos]) && line[pos] != '#') {
        result.error = "a quoted string must be followed by a space";
        return result;
      }
      result.tokens.push_back({std::move(*text), true});
    } else {
      const std::size_t start = pos;
      while (pos < line.size() && !isSpace(line[pos]) && line[pos] != '#' && line[pos] != '"') ++pos;
      if (pos < line.size() && line[pos] == '"') {
        result.error = "a quote inside a word; put the whole name in quotes";
        return result;
      }
      result.tokens.push_back({std::string(line.substr(start, pos - start)), false});
    }
  }
  return result;
}

std::optional<float> parseFiniteFloat(std::string_view text) {
  // from_chars takes a leading minus but no plus, so the plus is removed here.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.starts_with('+')) return std::nullopt;
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early is a failure, so "1.5x" does not read as 1.5; from_chars does accept "inf" and
  // "nan", which the finite check turns away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseCount(std::string_view text, std::int64_t max) {
  // Eighteen digits stay below the 64-bit limit of about 9.2e18, so the loop cannot overflow.
  // Leading zeros count towards the length.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

std::string inQuotes(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace gw::detail
