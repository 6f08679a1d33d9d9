/*
 * Keeps a group's cells in one flat table with a parallel array of full marks. A look-up starts at
 * the key's home slot and steps forward until it meets the key or a free slot. That works only
 * while some slot is free and no gap opens between an entry and its home, which put and removeAt
 * see to. Entries and marks must move together.
 */
#include "game/building/cell_map.h"

#include <algorithm>
#include <bit>

namespace {
constexpr std::size_t kSmallestTable = 16;
}

// Neighbouring cells differ in a few low bits of one coordinate; the multiply and the fold
// spread them over the bits the mask keeps.
std::size_t CellMap::home(gw::Vec3i key) const {
  // The cast to 32 unsigned bits gives negative coordinates a defined value: -1 becomes
  // 4294967295.
  std::uint64_t h = static_cast<std::uint32_t>(key.x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint32_t>(key.y) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<std::uint32_t>(key.z) * 0x165667B19E3779F9ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h) & mask();
}

void CellMap::put(gw::Vec3i key, bs_Structure& block, bool full) {
  // Sixteen slots take eight entries; a ninth (2 * 9 > 16) doubles the table first. Doubling keeps
  // the size a power of two, as the mask requires.
  if (2 * (size_ + 1) > slots_.size()) rehash(std::max(kSmallestTable, 2 * slots_.size()));
  for (std::size_t i = home(key);; i = next(i)) {
    Entry& slot = slots_[i];
    if (!slot.block) {
      slot = {key, &block};
      full_[i] = full;
      ++size_;
      return;
    }
    if (slot.key == key) {
      slot.block = &block;
      full_[i] = full;
      return;
    }
  }
}

bool CellMap::markFull(gw::Vec3i key, const bs_Structure& block, bool full) {
  if (slots_.empty()) return false;
  const std::size_t slot = slotOf(key);
  // An absent key leads to a free slot, whose null block fails this test too.
  if (slots_[slot].block != &block) return false;
  full_[slot] = full;
  return true;
}

bool CellMap::full(gw::Vec3i key) const {
  if (slots_.empty()) return false;
  const std::size_t slot = slotOf(key);
  return slots_[slot].block && full_[slot];
}

std::vector<gw::Vec3i> CellMap::fullKeys() const {
  std::vector<gw::Vec3i> keys;
  keys.reserve(size_);
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (full_[i] && slots_[i].block) keys.push_back(slots_[i].key);
  return keys;
}

// The table must not be empty here, so callers check that first.
std::size_t CellMap::slotOf(gw::Vec3i key) const {
  std::size_t slot = home(key);
  while (slots_[slot].block && slots_[slot].key != key) slot = next(slot);
  return slot;
}

bool CellMap::erase(gw::Vec3i key) {
  if (slots_.empty()) return false;
  const std::size_t slot = slotOf(key);
  if (!slots_[slot].block) return false;
  removeAt(slot);
  return true;
}

bool CellMap::erase(gw::Vec3i key, const bs_Structure& block) {
  if (slots_.empty()) return false;
  const std::size_t slot = slotOf(key);
  if (slots_[slot].block != &block) return false;
  removeAt(slot);
  return true;
}

// The entries after the hole that probed past it move back into it, so that no look-up ever
// stops at a free slot short of its entry (no tombstones).
void CellMap::removeAt(std::size_t hole) {
  for (std::size_t i = next(hole); slots_[i].block; i = next(i)) {
    const std::size_t from = home(slots_[i].key);
    // An entry may move back only if the hole is not before its home. With the hole at 5 and an
    // entry at 7, home 4 gives 3 >= 2 and it moves; home 6 gives 1 >= 2 and it stays. The mask
    // keeps the distances right across the table's end.
    if (((i - from) & mask()) >= ((i - hole) & mask())) {
      slots_[hole] = slots_[i];
      full_[hole] = full_[i];
      hole = i;
    }
  }
  slots_[hole] = {};
  full_[hole] = 0;
  --size_;
}

void CellMap::reserve(std::size_t entries) {
  // Room for 100 entries means 200 slots, rounded up to 256.
  const std::size_t wanted = std::bit_ceil(std::max(kSmallestTable, 2 * entries));
  if (wanted > slots_.size()) rehash(wanted);
}

void CellMap::clear() {
  slots_.clear();
  full_.clear();
  size_ = 0;
}

void CellMap::rehash(std::size_t capacity) {
  std::vector<Entry> old(capacity);
  std::vector<std::uint8_t> oldFull(capacity);
  old.swap(slots_);
  oldFull.swap(full_);
  // put counts the entries again. The new capacity must hold them at half full, or put would start
  // another rehash in the middle of this one.
  size_ = 0;
  for (std::size_t i = 0; i < old.size(); ++i)
    if (old[i].block) put(old[i].key, *old[i].block, oldFull[i] != 0);
}
