/*
 * Converts one parsed scalar into a bool, string or floating-point field, and words the error when
 * it does not fit. Each take function checks the token's kind first and writes the field only on
 * success, so a refused value leaves the old one in place. The texts returned say what was
 * expected and what came; the SAX handler in json_reader.cpp puts the place in front.
 */
#include "engine/serialization/detail/value_sink.h"

#include <string_view>

#include "engine/serialization/detail/number_text.h"

namespace gw::detail {
namespace {

using Kind = ScalarToken::Kind;

// Number texts can be megabytes long; messages show their start.
std::string clipped(std::string_view text) {
  constexpr std::size_t kShown = 40;
  return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
}

std::string describe(const ScalarToken& token) {
  switch (token.kind) {
    case Kind::Null: return "null";
    case Kind::Boolean: return token.boolean ? "true" : "false";
    case Kind::Integer: return std::to_string(token.integer);
    case Kind::Unsigned: return std::to_string(token.unsignedInteger);
    case Kind::Number: return clipped(token.numberText);
    case Kind::String: return "a string";
  }
  return "a value";
}

// A number text without fraction or exponent is an integer too large for 64 bits.
bool isIntegerText(std::string_view text) {
  // "18446744073709551616" passes, while "1e3" and "1.0" do not, so integerError calls only the
  // first one out of range.
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

template <class T>
std::string takeFloatOf(T& field, const ScalarToken& token, std::string_view typeName) {
  switch (token.kind) {
    // Integers are rounded where T has too few bits: 16777217 becomes 16777216 in a float.
    case Kind::Integer: field = static_cast<T>(token.integer); return {};
    case Kind::Unsigned: field = static_cast<T>(token.unsignedInteger); return {};
    case Kind::Number:
      // parseNumber leaves the field alone when it fails, as it does for 1e39 in a float.
      if (parseNumber(token.numberText, field)) return {};
      return "number " + clipped(token.numberText) + " is out of range of a " + std::string(typeName);
    default: return expectedButGot("a number", token);
  }
}

}  // namespace

std::string expectedButGot(std::string_view expected, const ScalarToken& token) {
  return "expected " + std::string(expected) + ", got " + describe(token);
}

// The bounds differ in type so that one signature can hold the limits of int64_t and of uint64_t.
// An int8_t field given 300 yields "integer 300 is out of range -128 to 127".
std::string integerError(const ScalarToken& token, std::int64_t min, std::uint64_t max) {
  const bool isInteger = token.kind == Kind::Integer || token.kind == Kind::Unsigned ||
                         (token.kind == Kind::Number && isIntegerText(token.numberText));
  if (!isInteger) return expectedButGot("an integer", token);
  return "integer " + describe(token) + " is out of range " + std::to_string(min) + " to " + std::to_string(max);
}

std::string takeBool(bool& field, const ScalarToken& token) {
  if (token.kind != Kind::Boolean) return expectedButGot("a boolean", token);
  field = token.boolean;
  return {};
}

std::string takeString(std::string& field, ScalarToken& token) {
  if (token.kind != Kind::String) return expectedButGot("a string", token);
  // Takes the text over without copying it; DirectJsonParser clears its buffer before each string,
  // so what the move leaves there does not matter.
  field = std::move(*token.string);
  return {};
}

std::string takeFloat(float& field, const ScalarToken& token) { return takeFloatOf(field, token, "32-bit float"); }

std::string takeFloat(double& field, const ScalarToken& token) { return takeFloatOf(field, token, "double"); }

}  // namespace gw::detail
