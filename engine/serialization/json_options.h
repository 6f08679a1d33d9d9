// The choices and outcomes of json::write and json::read (json.h): how a text is laid out, the
// limits a read refuses past, and what a read reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gw::json {

// Indented: one member or element per line, four spaces per level, "key": value.
// Compact: no white space at all, for one-line texts.
enum class JsonStyle { Indented, Compact };

// Outside input is refused past these, before or while parsing, never by running out of stack.
struct JsonReadLimits {
  std::size_t maxTextBytes = 16 * 1024 * 1024;
  std::size_t maxDepth = 64;  // nested objects and arrays, the outermost counting as 1
  // Array elements read into the record, all arrays together: each is a value the record
  // keeps, so this bounds what a densely packed text makes of a few bytes an element.
  std::size_t maxElements = SIZE_MAX;
};

struct JsonReadResult {
  bool ok = false;
  // Empty when ok; else where and why, e.g. "doors[2].hinges[0].id: expected an integer,
  // got 1.5", "empty text", or the parser's message with line and column.
  std::string error{};
};

}  // namespace gw::json
