#include "engine/platform/random.h"

#include <algorithm>

namespace gw {
namespace {

constexpr std::uint64_t kSequence = 0xda3e39cb94b95bdbULL;
constexpr std::uint32_t kValueSteps = (1u << 24) - 1;  // a float holds every step exactly

Pcg32& generator() {
  static Pcg32 instance(Random::kDefaultSeed, kSequence);
  return instance;
}

}  // namespace

Pcg32::Pcg32(std::uint64_t initialState, std::uint64_t sequence) : increment_((sequence << 1u) | 1u) {
  next();
  state_ += initialState;
  next();
}

std::uint32_t Pcg32::next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

void Random::seed(std::uint32_t seed) { generator() = Pcg32(seed, kSequence); }

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejecting the first (2^32 mod span) outputs removes the modulo bias.
  const std::uint32_t threshold = (0u - span) % span;
  std::uint32_t draw = generator().next();
  while (draw < threshold) draw = generator().next();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::range(float min, float max) {
  const float result = min + (max - min) * value();
  // Rounding may step one ulp past a bound; the range promises both ends inclusive.
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

float Random::value() { return static_cast<float>(generator().next() >> 8u) / static_cast<float>(kValueSteps); }

}  // namespace gw
