#pragma once
// The faces of one cell of a block. The six flags are authored on the block template; `link`
// holds the bearing objects mounted on faces, in the order they were mounted.
#include <utility>
#include <vector>

#include "engine/math/vec3i.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

// Face directions in the fixed order used wherever faces are listed or walked.
inline constexpr gw::Vec3i kFaceDirections[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

class BearingLinks {
 public:
  using Entry = std::pair<gw::Vec3i, gw::Ref<gw::GameObject>>;

  gw::GameObject* find(gw::Vec3i dir) const;
  bool contains(gw::Vec3i dir) const { return indexOf(dir) >= 0; }
  void set(gw::Vec3i dir, gw::GameObject* bearing);  // replaces, keeping the first position
  void erase(gw::Vec3i dir);
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  int indexOf(gw::Vec3i dir) const;
  std::vector<Entry> entries_;
};

struct Connector {
  bool negX = false, posX = false, negY = false, posY = false, negZ = false, posZ = false;
  BearingLinks link;

  bool exist() const { return negX || posX || negY || posY || negZ || posZ; }
  std::vector<gw::Vec3i> asArray() const;
  bool existVec(gw::Vec3i value) const;
  void addAsVec(gw::Vec3i value);
};

struct StructurePart {
  gw::Vec3i pos;
  Connector connections;
};
