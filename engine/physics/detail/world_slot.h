#pragma once
// WorldSlot: where a proxy stands in its world's lists (private). The world alone writes it, as
// the proxy registers, queues itself for the next sync or leaves, so that each of those is O(1)
// without a search; the proxy only carries it.
#include <cstddef>

namespace gw::detail {

class WorldSlot {
 public:
  bool queued() const { return queued_; }

 private:
  friend class BulletWorld;

  bool queued_ = false;
  std::size_t queueIndex_ = 0;     // its place in the change queue while queued
  std::size_t registryIndex_ = 0;  // its place in the world's list of its kind
};

}  // namespace gw::detail
