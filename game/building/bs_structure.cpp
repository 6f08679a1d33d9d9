#include "game/building/bs_structure.h"

#include "game/building/mutils.h"

gw::Vec3 bs_Structure::centerOffset() const {
  return {mutils::isEven(size.x) ? 1.0f : 0.0f, mutils::isEven(size.y) ? 1.0f : 0.0f,
          mutils::isEven(size.z) ? 1.0f : 0.0f};
}

bool bs_Structure::trySelect(gw::Vec3 point, gw::Vec3 normal, int& partID, gw::Vec3i& con_dir) const {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const StructurePart& part = parts[i];
    if (gw::distance(part.pos.toVec3(), point) >= 0.5f || !part.connections.exist()) continue;
    const gw::Vec3i dir = gw::Vec3i::roundFrom(normal);
    if (part.connections.existVec(dir)) {
      con_dir = dir;
      partID = static_cast<int>(i);
      return true;
    }
  }
  partID = -1;
  con_dir = gw::Vec3i::zero();
  return false;
}

gw::Vec3i bs_Structure::normalBound(gw::Vec3i normal) const {
  const int steps = static_cast<int>(size.magnitude());
  gw::Vec3i p = gw::Vec3i::zero();
  for (int i = 0; i < steps; ++i) {
    if (!partExist(p + normal)) return p;
    p += normal;
  }
  return gw::Vec3i::zero();
}

int bs_Structure::findPart(gw::Vec3i point) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].pos == point) return static_cast<int>(i);
  return -1;
}
