#pragma once
// A prototype vehicle's blocks, kept on its rigid-body object. After a block is deleted the
// split check walks the remaining blocks: the first cluster found stays with this vehicle and
// every other cluster becomes a vehicle of its own ("BlockIndex_1", "BlockIndex_2", ...).
#include <array>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "game/prototypes/neighbour_check.h"

namespace gw {
class Transform;
}

class BlockList : public gw::Component {
 public:
  std::vector<GenPtr> BlockCol;
  std::vector<GenPtr> IndeBlockCol;  // the cluster being split off
  std::array<gw::Vec3i, 6> Napravleniy = kNeighbourDirections;
  GenCells blocks;
  gw::Color a = gw::Color::red();

  // Splits off every cluster that no longer touches the first one, then recomputes this body's
  // mass distribution. Runs to the end at once: the walk never waits on the world.
  void Start_Proverka();
  // Marks the cluster of `infa`, naming its blocks "GO_<id_b>"; a cluster other than the first
  // (id_b > 0) is gathered into IndeBlockCol and taken out of BlockCol.
  void sosedstvo(Gen& infa, int id_b);
  // A new vehicle named `name` at `pos` carrying the blocks of `g`; `block` becomes its origin.
  static gw::GameObject& NewCar(gw::Vec3 pos, gw::GameObject& block, const std::string& name, std::vector<GenPtr> g);

  void remove(const Gen& record);

 private:
  void enterLiveBlocks();
  void paint(gw::GameObject& object) const;
};
