#pragma once
#include "engine/math/vec3i.h"

class bs_Structure;
class bs_Group;

struct mutils {
  static bool isEven(int value) { return (value & 1) == 0; }
  // The key, in group's grid, of the cell at block-local position partPoint of str.
  static gw::Vec3i partToGroupPoint(const bs_Structure& str, gw::Vec3i partPoint, const bs_Group& group);
};
