#pragma once
// The grid prototype's neighbour check: Space colours every connected cluster of the blocks the
// scene's Generete lists, one random colour per cluster (face neighbours only).
#include <array>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/coroutine.h"
#include "game/prototypes/neighbour_check.h"

class Proverka : public gw::Component {
 public:
  std::array<gw::Vec3i, 6> Napravleniy = kNeighbourDirections;
  GenCells blocks;
  gw::Color a = gw::Color::red();

  // Colours the clusters now and logs the end of the check one frame later. Two records on one
  // cell stop the check before anything is coloured.
  gw::Coroutine Start_Proverka();
  // Marks the cluster of `infa` in the colour `a`; id_b only tells clusters apart in logs.
  void sosedstvo(Gen& infa, int id_b);

 protected:
  void update() override;
};
