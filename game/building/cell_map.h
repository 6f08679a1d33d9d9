#pragma once
// A group's cells: grid key -> the live block on that cell. One flat open-addressing table
// (linear probing, backward-shift erase, at most half full), because the split's flood looks up
// every neighbour of every block it walks: a node-based map paid two or three cache misses per
// look-up and one allocation per cell. Values are never null; a block drops its own entries
// when it is destroyed (bs_Structure::onDestroy), so an entry never names a dead block. Beside
// each entry the table keeps whether its block fills the group's merged boxes
// (bs_Structure::fillsBoxes), so that merging a group's cells reads the table alone.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/math/vec3i.h"

class bs_Structure;

class CellMap {
 public:
  struct Entry {
    gw::Vec3i key;
    bs_Structure* block = nullptr;  // none: the slot is free
  };

  // Iterates the entries in no particular order; any change to the map invalidates it.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    Iterator() = default;
    Iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { skipFree(); }
    const Entry& operator*() const { return *at_; }
    const Entry* operator->() const { return at_; }
    Iterator& operator++() {
      ++at_;
      skipFree();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    void skipFree() {
      while (at_ != end_ && !at_->block) ++at_;
    }
    const Entry* at_ = nullptr;
    const Entry* end_ = nullptr;
  };

  // The block on `key`, or none.
  bs_Structure* find(gw::Vec3i key) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = home(key);; i = next(i)) {
      const Entry& slot = slots_[i];
      if (!slot.block) return nullptr;
      if (slot.key == key) return slot.block;
    }
  }
  bool contains(gw::Vec3i key) const { return find(key) != nullptr; }
  // Starts loading the slot where a look-up of `key` begins.
  void prefetch(gw::Vec3i key) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[home(key)]);
  }
  // Adds the entry, or points an existing key at `block`; `full`: whether the block fills the
  // merged boxes.
  void put(gw::Vec3i key, bs_Structure& block, bool full = false);
  // Whether the key holds `block`; if so, its mark of filling the boxes is set to `full`.
  bool markFull(gw::Vec3i key, const bs_Structure& block, bool full);
  bool full(gw::Vec3i key) const;
  // The keys marked full, in no particular order.
  std::vector<gw::Vec3i> fullKeys() const;
  // Whether the key was there.
  bool erase(gw::Vec3i key);
  // Whether the key was there holding `block`; an entry holding another block stays.
  bool erase(gw::Vec3i key, const bs_Structure& block);
  // Room for `entries` in all without growing on the way.
  void reserve(std::size_t entries);
  void clear();
  void swap(CellMap& other) noexcept {
    slots_.swap(other.slots_);
    full_.swap(other.full_);
    std::swap(size_, other.size_);
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
  Iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

 private:
  std::size_t mask() const { return slots_.size() - 1; }
  std::size_t home(gw::Vec3i key) const;
  std::size_t next(std::size_t slot) const { return (slot + 1) & mask(); }
  void rehash(std::size_t capacity);
  // The slot of `key`, or a free one.
  std::size_t slotOf(gw::Vec3i key) const;
  void removeAt(std::size_t hole);

  std::vector<Entry> slots_;        // a power of two in size, or empty
  std::vector<std::uint8_t> full_;  // one a slot
  std::size_t size_ = 0;
};
