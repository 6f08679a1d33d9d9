#pragma once
// Where a block's cells lie in a group's grid: the key of its pivot and the images of its three
// grid steps, so that the key of any cell (mutils::partToGroupPoint) is integer arithmetic.
// Placed blocks stand on their group's grid turned by quarter turns, so both are whole grid
// vectors; a block off the grid is mapped cell by cell, as partToGroupPoint does.
#include <cstdint>

#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"

namespace gw {
class Transform;
}
class bs_Group;
class bs_Structure;

class GridImage {
 public:
  static GridImage measure(const bs_Structure& block, const bs_Group& group);

  gw::Vec3i key(const bs_Structure& block, const bs_Group& group, gw::Vec3i cell) const;
  // A direct child's cells follow from its own local values (and the group's scale) alone, so
  // an image stamped with them holds until one of them changes.
  struct Stamp {
    const gw::Transform* groupNode = nullptr;
    std::uint64_t blockVersion = 0;
    gw::Vec3 groupScale;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp stampOf(const bs_Structure& block, const bs_Group& group);
  bool holds(const Stamp& now) const { return now.groupNode && stamp_ == now; }
  void restamp(const Stamp& now) { stamp_ = now; }

 private:
  Stamp stamp_;
  bool onGrid_ = false;
  gw::Vec3i pivot_;
  gw::Vec3i axes_[3];
};
