// Number text for JSON, independent of the process locale: the shortest text that reads back
// to the identical float or double, and a reader that rounds a number's text only once.
#pragma once

#include <string>
#include <string_view>

namespace gw::detail {

// Appends the shortest text that reads back as exactly `value` (finite values only). Whole
// numbers get ".0" (90 -> 90.0) so a float field never looks like an integer in the file.
void appendShortest(std::string& out, float value);
void appendShortest(std::string& out, double value);

// Reads a JSON number's text straight into the target type, so a float is rounded once from
// the decimal text and never through a double. False when the text is not a whole number text
// or its value lies beyond the type: it would round to infinity, or to zero from non-zero.
bool parseNumber(std::string_view text, float& value);
bool parseNumber(std::string_view text, double& value);

}  // namespace gw::detail
