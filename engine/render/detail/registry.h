// Engine-internal: the enabled components of one kind (cameras, lights, renderers), in the order
// they were enabled. Each component adds itself in onEnable and removes itself in onDisable and
// in its destructor, so the list never holds a component that is gone or not live. Removal is
// O(1): it leaves a gap that the next compaction closes, keeping the order.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace gw::detail {

template <class T>
class Registry {
 public:
  void add(T* item) {
    if (index_.contains(item)) return;
    index_.emplace(item, slots_.size());
    slots_.push_back(item);
  }
  void remove(T* item) {
    const auto found = index_.find(item);
    if (found == index_.end()) return;
    slots_[found->second] = nullptr;
    index_.erase(found);
    if (slots_.size() > 2 * index_.size() + 16) compact();
  }
  // In enabling order; may contain nulls (gaps left by removals).
  const std::vector<T*>& slots() const { return slots_; }
  std::size_t size() const { return index_.size(); }

 private:
  void compact() {
    std::size_t kept = 0;
    for (T* item : slots_) {
      if (!item) continue;
      index_[item] = kept;
      slots_[kept++] = item;
    }
    slots_.resize(kept);
  }

  std::vector<T*> slots_;
  std::unordered_map<T*, std::size_t> index_;
};

}  // namespace gw::detail
