#pragma once
// The prototypes' two ways onto the half grid: a point aimed at on the ground is cut toward
// zero (-0.7 -> -0.5), a block's place on its body is rounded to the nearest half with exact
// quarters going to the even cell.
#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"

// Each coordinate doubled and cut toward zero: the half-grid cell counts.
gw::Vec3i halfCellsTowardZero(gw::Vec3 p);
gw::Vec3 snapTowardZero(gw::Vec3 p);
gw::Vec3 roundToHalfGrid(gw::Vec3 p);
