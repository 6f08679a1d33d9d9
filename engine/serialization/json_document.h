// A JSON document built in code, for reports and tools rather than saved records (those go
// through json.h): nlohmann's ordered_json, which keeps fields in the order they were added.
// Game code reaches the library only through this header.
#pragma once

#include <nlohmann/json.hpp>

namespace gw {

using JsonDocument = nlohmann::ordered_json;

}  // namespace gw
