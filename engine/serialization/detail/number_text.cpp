#include "engine/serialization/detail/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace gw::detail {
namespace {

template <class T>
void appendShortestOf(std::string& out, T value) {
  char buffer[64];
  // 64 characters hold the longest shortest form of a double, so this cannot fail.
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const std::string_view text(buffer, end - buffer);
  out += text;
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class T>
bool parseNumberOf(std::string_view text, T& value) {
  T parsed{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // from_chars also takes "inf" and "nan", which are no JSON numbers.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

void appendShortest(std::string& out, float value) { appendShortestOf(out, value); }
void appendShortest(std::string& out, double value) { appendShortestOf(out, value); }
bool parseNumber(std::string_view text, float& value) { return parseNumberOf(text, value); }
bool parseNumber(std::string_view text, double& value) { return parseNumberOf(text, value); }

}  // namespace gw::detail
