// Parses JSON text into a Sink (value_sink.h) under size and depth limits. Unknown members are
// skipped without being built; the first problem ends the read with a message naming where.
#pragma once

#include <string_view>

#include "engine/serialization/detail/value_sink.h"
#include "engine/serialization/json_options.h"

namespace gw::detail {

json::JsonReadResult readInto(std::string_view text, Sink root, const json::JsonReadLimits& limits);

}  // namespace gw::detail
