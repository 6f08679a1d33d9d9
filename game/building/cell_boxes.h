#pragma once
// Cells merged into axis-aligned boxes: a group collides through a few large boxes instead of
// one per cell, since a body pays one contact per touching part.
#include <vector>

#include "engine/math/vec3i.h"

// The cells from `low` to `high`, both included.
struct CellBox {
  gw::Vec3i low;
  gw::Vec3i high;
};

// Boxes that together cover exactly `cells` (each listed once), none overlapping another:
// greedy, each box grown from its lowest free cell along x, then y, then z as far as free
// cells reach.
std::vector<CellBox> mergeCells(const std::vector<gw::Vec3i>& cells);

// Whether the boxes cover every one of `cells` once and nothing else.
bool boxesCoverExactly(const std::vector<CellBox>& boxes, const std::vector<gw::Vec3i>& cells);
