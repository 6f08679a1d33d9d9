// Private to the platform module: the on-disk form of the preference store, one flat JSON
// object of integers and strings. Reading keeps whatever it can from a damaged file.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace gw {

using PreferenceValue = std::variant<int, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

struct ParsedPreferences {
  PreferenceMap values;  // every integer and string member read before any syntax error
  std::string problem;   // empty for a clean file, else what was wrong, for one log line
};

ParsedPreferences parsePreferences(std::string_view text);
std::string serializePreferences(const PreferenceMap& values);

}  // namespace gw
