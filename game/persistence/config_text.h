#pragma once
// The configuration texts kept in a block's cfg: a motor's power, a rotator's "angle,loop,power",
// a seat's controls as compact JSON. Numbers have at most seven significant digits and a point
// whatever the locale (0.5, -22.5, 1E-05, 1E+07); flags are "True" and "False".
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/save_records.h"

struct MotorConfig {
  float powerMul = 0;
};

struct RotatorConfig {
  float angle = 0;
  bool loop = false;
  float powerMul = 0;
};

namespace config_text {

std::string formatNumber(float value);
// Surrounding white space, a sign, a decimal point and an exponent are accepted; nothing else,
// and nothing beyond the float range.
std::optional<float> parseNumber(std::string_view text);
std::string formatFlag(bool value);
// "True" or "False" in any letter case, surrounding white space ignored.
std::optional<bool> parseFlag(std::string_view text);

std::string motorText(const MotorConfig& motor);
std::optional<MotorConfig> parseMotor(std::string_view text);
std::string rotatorText(const RotatorConfig& rotator);
// Exactly three comma-separated fields.
std::optional<RotatorConfig> parseRotator(std::string_view text);
std::string seatText(const bsSeatData& seat);
// The reason a seat text does not read, or none with `out` filled.
std::optional<std::string> parseSeat(std::string_view text, bsSeatData& out);

}  // namespace config_text
