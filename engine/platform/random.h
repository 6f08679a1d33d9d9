// Process-wide seedable random numbers. The generator (PCG32) and the mapping to ranges are our
// own, so a seed gives the same numbers with every compiler and standard library. Main thread
// only; the state lives for the whole process and starts from a fixed seed.
#pragma once

#include <cstdint>

namespace gw {

// PCG32 (XSH RR output of a 64-bit LCG), the published reference algorithm.
class Pcg32 {
 public:
  Pcg32(std::uint64_t initialState, std::uint64_t sequence);
  std::uint32_t next();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 0x5eed;

  static void seed(std::uint32_t seed);
  // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  static int range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends included; the order of the bounds does not matter.
  static float range(float min, float max);
  // Uniform in [0, 1], both ends included.
  static float value();
};

}  // namespace gw
