// Reads arbitrary bytes as every kind of cfg text, and formats the float in the first four
// bytes. Whatever reads must write a text that reads back to the same text, and a written number
// must read back within its seven significant digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/config_text.h"

namespace {

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_config_text: %s\n", what);
  std::abort();
}

// The text of a finite value reads back to nearly the value and is written again alike; and it
// is plain enough to be a field of a comma-separated text.
void checkNumberText(float value) {
  const std::string text = config_text::formatNumber(value);
  require(text.find_first_not_of("-+.0123456789E") == std::string::npos, "a number is written with other characters");
  const std::optional<float> back = config_text::parseNumber(text);
  require(back.has_value(), "a written number does not read");
  require(std::fabs(*back - value) <= std::fabs(value) * 1e-6f, "a written number reads back as another value");
  require(config_text::formatNumber(*back) == text, "a number read back is written differently");
}

void checkNumber(std::string_view bytes) {
  if (const std::optional<float> value = config_text::parseNumber(bytes)) checkNumberText(*value);
  if (bytes.size() < sizeof(float)) return;
  float value = 0;
  std::memcpy(&value, bytes.data(), sizeof value);
  if (std::isfinite(value))
    checkNumberText(value);
  else
    require(config_text::formatNumber(value) == "0", "a value that is not finite is not written as 0");
}

void checkFlag(std::string_view bytes) {
  const std::optional<bool> flag = config_text::parseFlag(bytes);
  if (flag) require(config_text::parseFlag(config_text::formatFlag(*flag)) == flag, "a written flag reads otherwise");
}

void checkMotor(std::string_view bytes) {
  const std::optional<MotorConfig> motor = config_text::parseMotor(bytes);
  if (!motor) return;
  const std::string text = config_text::motorText(*motor);
  const std::optional<MotorConfig> back = config_text::parseMotor(text);
  require(back.has_value(), "a written motor text does not read");
  require(config_text::motorText(*back) == text, "a motor text read back is written differently");
}

void checkRotator(std::string_view bytes) {
  const std::optional<RotatorConfig> rotator = config_text::parseRotator(bytes);
  if (!rotator) return;
  const std::string text = config_text::rotatorText(*rotator);
  const std::optional<RotatorConfig> back = config_text::parseRotator(text);
  require(back.has_value(), "a written rotator text does not read");
  require(back->loop == rotator->loop, "a rotator's loop flag changed when written");
  require(config_text::rotatorText(*back) == text, "a rotator text read back is written differently");
}

void checkSeat(std::string_view bytes) {
  bsSeatData seat;
  if (config_text::parseSeat(bytes, seat)) return;
  const std::string text = config_text::seatText(seat);
  bsSeatData back;
  require(!config_text::parseSeat(text, back), "a written seat text does not read");
  require(back.controls.size() == seat.controls.size(), "a seat text read back has another number of controls");
  require(config_text::seatText(back) == text, "a seat text read back is written differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkNumber(bytes);
  checkFlag(bytes);
  checkMotor(bytes);
  checkRotator(bytes);
  checkSeat(bytes);
  return 0;
}
