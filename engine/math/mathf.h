// Scalar helpers shared by every engine module: constants, clamping, interpolation, angle
// arithmetic in degrees and the grid rounding rule (nearest, exact halves to even).
// Plain functions on values; nothing here holds state.
#pragma once

#include <cmath>
#include <cstdint>

namespace gw {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Lengths and differences below this count as zero: float noise from a few chained
// rotations stays well under it, while any size a player can see stays well above.
inline constexpr float kEpsilon = 1e-5f;

constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

// 1 for v >= 0 (zero included), -1 otherwise.
constexpr float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Steps from current towards target by at most maxDelta, never overshooting.
constexpr float moveTowards(float current, float target, float maxDelta) {
  const float diff = target - current;
  if ((diff < 0.0f ? -diff : diff) <= maxDelta) return target;
  return current + sign(diff) * maxDelta;
}

// Wraps t into [0, length) for length > 0.
float repeat(float t, float length);
// Shortest signed turn from a to b in degrees, in (-180, 180].
float deltaAngle(float a, float b);
// |a - b| within kEpsilon, relative to the operands once they exceed 1.
bool approximately(float a, float b);

// Nearest integer value, exact halves to even (1.5 -> 2, 2.5 -> 2, -0.5 -> 0); independent of
// the floating-point rounding mode. NaN and infinities pass through.
float roundHalfEven(float v);
// roundHalfEven as an int32_t; values beyond the int32_t range saturate and NaN gives 0.
int32_t roundToInt(float v);

}  // namespace gw
