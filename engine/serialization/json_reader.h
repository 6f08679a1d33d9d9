// Parses JSON text into a Sink (value_sink.h) under size and depth limits. Unknown members are
// skipped without being built; the first problem ends the read with a message naming where.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/serialization/value_sink.h"

namespace gw::json {

// Outside input is refused past these, before or while parsing, never by running out of stack.
struct JsonReadLimits {
  std::size_t maxTextBytes = 16 * 1024 * 1024;
  std::size_t maxDepth = 64;  // nested objects and arrays, the outermost counting as 1
};

struct JsonReadResult {
  bool ok = false;
  // Empty when ok; else where and why, e.g. "GroupList[2].gParts[0].piId: expected an integer,
  // got 1.5", "empty text", or the parser's message with line and column.
  std::string error{};
};

namespace detail {
JsonReadResult readInto(std::string_view text, Sink root, const JsonReadLimits& limits);
}

}  // namespace gw::json
