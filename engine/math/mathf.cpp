#include "engine/math/mathf.h"

#include <limits>

namespace gw {

float repeat(float t, float length) {
  const float wrapped = t - std::floor(t / length) * length;
  // A tiny negative t wraps to length - tiny, which rounds up to length itself.
  return wrapped >= length || wrapped < 0.0f ? 0.0f : wrapped;
}

float deltaAngle(float a, float b) {
  const float d = repeat(b - a, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

bool approximately(float a, float b) {
  const float magnitude = std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
  return std::fabs(a - b) <= kEpsilon * magnitude;
}

float roundHalfEven(float v) {
  if (!std::isfinite(v)) return v;
  // In double the fraction v - floor(v) is exact for every float, so halves are found exactly
  // whatever the current rounding mode.
  const double value = v;
  const double lower = std::floor(value);
  const double fraction = value - lower;
  double rounded = lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1.0;
  // Keep the sign of the input for results of zero (-0.4 -> -0).
  return std::copysign(static_cast<float>(rounded), v);
}

int32_t roundToInt(float v) {
  if (std::isnan(v)) return 0;
  const float rounded = roundHalfEven(v);
  // 2^31 is exactly representable; everything at or above it saturates.
  if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (rounded <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

}  // namespace gw
