/*
 * Answers a connection query by searching the point list in order, comparing cells exactly.
 */
#include "game/prototypes/inf_block.h"

#include <string>

#include "engine/platform/log.h"

namespace {

std::string cellText(gw::Vec3i v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

bool InfBlock::BlockConnected(gw::Vec3i PosBlock, gw::Vec3i PointBlock) const {
  for (const Points& point : PointList) {
    // Several points may share a cell, so a point without the wanted candidate does not end the
    // search.
    if (point.LocalPointPosition != PosBlock) continue;
    for (const gw::Vec3i candidate : point.PointPosition) {
      gw::logInfo(cellText(candidate));
      if (candidate == PointBlock) return true;
    }
  }
  return false;
}
