/*
 * Divides each coordinate by the half step, cuts or rounds the result to a whole number and, for
 * points, scales it back.
 */
#include "game/prototypes/half_grid.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace {

constexpr float kHalf = 0.5f;

float towardZero(float v) { return std::trunc(v / kHalf) * kHalf; }
// 0.75 is 1.5 steps and goes to 1.0; 0.25 is half a step and goes to 0.
float nearestHalf(float v) { return gw::roundHalfEven(v / kHalf) * kHalf; }

}  // namespace

gw::Vec3i halfCellsTowardZero(gw::Vec3 p) {
  const auto cut = [](float v) { return static_cast<std::int32_t>(std::trunc(v / kHalf)); };
  return {cut(p.x), cut(p.y), cut(p.z)};
}

gw::Vec3 snapTowardZero(gw::Vec3 p) { return {towardZero(p.x), towardZero(p.y), towardZero(p.z)}; }

gw::Vec3 roundToHalfGrid(gw::Vec3 p) { return {nearestHalf(p.x), nearestHalf(p.y), nearestHalf(p.z)}; }
