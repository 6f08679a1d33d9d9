#include "engine/math/vec3i.h"

namespace gw {

namespace {

// Finaliser of MurmurHash3: a bijection on 64 bits in which every input bit flips about half
// of the output bits, so buckets picked by the low bits stay spread.
uint64_t avalanche(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace

std::size_t hashValue(Vec3i v) {
  // x and y pack losslessly into one word; z is folded in after the first avalanche.
  const uint64_t xy = (uint64_t{static_cast<uint32_t>(v.x)} << 32) | static_cast<uint32_t>(v.y);
  const uint64_t h = avalanche(xy) ^ (static_cast<uint32_t>(v.z) * 0x9E3779B97F4A7C15ull);
  return static_cast<std::size_t>(avalanche(h));
}

}  // namespace gw
