/*
 * Searches and edits a cell's face flags and its list of mounted bearings. find, set and erase all
 * go through indexOf, a linear search by direction, and set appends only when that search fails,
 * so a direction has at most one entry. Flags and bearings are independent here: neither side
 * checks the other.
 */
#include "game/building/connector.h"

gw::GameObject* BearingLinks::find(gw::Vec3i dir) const {
  const int i = indexOf(dir);
  return i < 0 ? nullptr : entries_[static_cast<std::size_t>(i)].second.get();
}

void BearingLinks::set(gw::Vec3i dir, gw::GameObject* bearing) {
  const int i = indexOf(dir);
  if (i >= 0) {
    entries_[static_cast<std::size_t>(i)].second = bearing;
  } else {
    entries_.emplace_back(dir, bearing);
  }
}

void BearingLinks::erase(gw::Vec3i dir) {
  const int i = indexOf(dir);
  if (i >= 0) entries_.erase(entries_.begin() + i);
}

int BearingLinks::indexOf(gw::Vec3i dir) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].first == dir) return static_cast<int>(i);
  return -1;
}

std::vector<gw::Vec3i> Connector::asArray() const {
  // Must keep the order of kFaceDirections, since i indexes both.
  const bool flags[6] = {negX, posX, negY, posY, negZ, posZ};
  std::vector<gw::Vec3i> faces;
  for (int i = 0; i < 6; ++i)
    if (flags[i]) faces.push_back(kFaceDirections[i]);
  return faces;
}

// Components are tested one by one, so (1, 1, 0) passes on posY alone.
bool Connector::existVec(gw::Vec3i value) const {
  return (value.x == -1 && negX) || (value.x == 1 && posX) || (value.y == -1 && negY) || (value.y == 1 && posY) ||
         (value.z == -1 && negZ) || (value.z == 1 && posZ);
}

// Only the first match counts: (1, 1, 0) sets posX alone.
void Connector::addAsVec(gw::Vec3i value) {
  if (value.x == -1)
    negX = true;
  else if (value.x == 1)
    posX = true;
  else if (value.y == -1)
    negY = true;
  else if (value.y == 1)
    posY = true;
  else if (value.z == -1)
    negZ = true;
  else if (value.z == 1)
    posZ = true;
}
