/*
 * Turns the settings of motors, rotators and seats into short texts and reads them back. Numbers
 * are written through formatNumber, which reduces a float to its digits and an exponent and lets
 * one of two layouts place the point. The readers refuse a whole text rather than return part of
 * it. Nothing is shared between calls. The save check reads the texts first and the rebuild reads
 * them again, relying on the same answer, so a reader must give the same result for the same text.
 */
#include "game/persistence/config_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/serialization/json.h"
#include "game/persistence/text_pieces.h"

namespace config_text {
namespace {

using text_pieces::splitAtCommas;
using text_pieces::trimmed;

// Serves as the precision and as the upper bound of the fixed layout: 1234567 has exponent 6 and
// is still written out, while exponent 7 goes to the scientific form.
constexpr int kSignificantDigits = 7;
// A seat text holds a few controls; its nesting is fixed and shallow.
constexpr gw::json::JsonReadLimits kSeatTextLimits{.maxTextBytes = 1024 * 1024, .maxDepth = 8};

// Folds only the letters A to Z, so the result does not depend on the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "1E+07", "1.234568E-05": the exponent signed and of at least two digits.
std::string scientific(bool negative, std::string_view digits, int exponent) {
  std::string out = negative ? "-" : "";
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += exponent < 0 ? "E-" : "E+";
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

// Takes the significant digits without a point, and the exponent of the first one. Digits "25"
// with exponent -2 give "0.", one zero and "25", that is 0.025.
std::string fixed(bool negative, std::string_view digits, int exponent) {
  std::string out = negative ? "-" : "";
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  // The number of digits before the point. "225" with exponent 1 has two of them and becomes 22.5;
  // "5" with exponent 2 needs three and is filled up to 500.
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
  } else {
    out += digits.substr(0, whole);
    out += '.';
    out += digits.substr(whole);
  }
  return out;
}

}  // namespace

// Rounded once to seven significant digits in scientific form, which also settles the exponent
// (9999999.5 becomes 1E+07); then laid out fixed unless the exponent is below -4 or above 6.
std::string formatNumber(float value) {
  // Infinities and NaN become "0", because parseNumber refuses them and the saved text would not
  // read back.
  if (!std::isfinite(value)) return "0";
  char buffer[32];
  // The longest result has 13 characters, as in -1.234567e-38, so the buffer cannot run short.
  // to_chars writes no terminating zero, which is why the length comes from written.ptr.
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificantDigits - 1);
  std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));  // [-]d.dddddde[+-]XX
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t e = text.find('e');
  std::string_view exponentText = text.substr(e + 1);
  // from_chars accepts a leading minus but no plus.
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  // Drops the point and then the trailing zeros, keeping at least one digit: 2.500000 becomes
  // "25", and zero stays "0".
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (exponent < -4 || exponent >= kSignificantDigits) return scientific(negative, digits, exponent);
  return fixed(negative, digits, exponent);
}

std::optional<float> parseNumber(std::string_view text) {
  text = trimmed(text);
  // from_chars takes no plus sign, so one is removed by hand. The tests after it then refuse what
  // the removal could let through: "+-1", "++1" and "+ 1".
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (plus && !text.empty() && text.front() == '-') return std::nullopt;
  if (text.empty() || text.front() == '+' || (text.size() != trimmed(text).size())) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The end test refuses leftovers as in "1.5x", the error test a value out of range such as 1e40,
  // and isfinite the words "inf" and "nan", which from_chars reads as numbers.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string formatFlag(bool value) { return value ? "True" : "False"; }

std::optional<bool> parseFlag(std::string_view text) {
  text = trimmed(text);
  if (equalsIgnoringCase(text, "true")) return true;
  if (equalsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::string motorText(const MotorConfig& motor) { return formatNumber(motor.powerMul); }

std::optional<MotorConfig> parseMotor(std::string_view text) {
  const std::optional<float> power = parseNumber(text);
  if (!power) return std::nullopt;
  return MotorConfig{*power};
}

std::string rotatorText(const RotatorConfig& rotator) {
  return formatNumber(rotator.angle) + "," + formatFlag(rotator.loop) + "," + formatNumber(rotator.powerMul);
}

// The three fields must all read, or nothing is returned. A decimal comma, as in "22,5,True,1",
// makes four fields and is refused.
std::optional<RotatorConfig> parseRotator(std::string_view text) {
  const std::vector<std::string_view> fields = splitAtCommas(text);
  if (fields.size() != 3) return std::nullopt;
  const std::optional<float> angle = parseNumber(fields[0]);
  const std::optional<bool> loop = parseFlag(fields[1]);
  const std::optional<float> power = parseNumber(fields[2]);
  if (!angle || !loop || !power) return std::nullopt;
  return RotatorConfig{*angle, *loop, *power};
}

std::string seatText(const bsSeatData& seat) { return gw::json::write(seat, gw::json::JsonStyle::Compact); }

// Unlike the other readers, an empty result here means success. The text is read into a local
// first, so a failure leaves out as it was.
std::optional<std::string> parseSeat(std::string_view text, bsSeatData& out) {
  bsSeatData read;
  const gw::json::JsonReadResult result = gw::json::read(text, read, kSeatTextLimits);
  if (!result.ok) return result.error;
  out = std::move(read);
  return std::nullopt;
}

}  // namespace config_text
