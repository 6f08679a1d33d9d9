// Private to the input module: the lexical layer shared by input scripts and the bindings table.
// A line is words separated by spaces or tabs; "quoted strings" may hold spaces and the escapes
// \" \\ \n \t; '#' outside quotes starts a comment. Numbers ignore the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::detail {

struct Token {
  std::string text;
  bool quoted = false;
  // A bare word equal to `word` (a quoted one is always a name).
  bool is(std::string_view word) const { return !quoted && text == word; }
};

struct TokenizedLine {
  std::vector<Token> tokens;
  std::string error;  // empty when the line reads
};

// Lines of a text file without their line ends ("\n" or "\r\n"); a leading UTF-8 byte-order
// mark is dropped.
std::vector<std::string_view> splitLines(std::string_view text);

TokenizedLine tokenizeLine(std::string_view line);

// The whole text as a number, or nullopt ("1.5", "-2", "+0.25", "1e3"; no "inf" or "nan").
std::optional<float> parseFiniteFloat(std::string_view text);
// Decimal digits only, at most `max`.
std::optional<std::int64_t> parseCount(std::string_view text, std::int64_t max);

// 'text' in quotes, for messages.
std::string inQuotes(std::string_view text);

}  // namespace gw::detail
