/*
 * Fills the lattice once by splitting a running index into a cell that gives each copy its place,
 * name and colour.
 */
#include "game/prototypes/gen_box.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

void GenBox::start() {
  if (!box) {
    gw::logWarning("GenBox on '" + gameObject().name() + "' has no box template");
    return;
  }
  for (int i = 0; i < coll; ++i) {
    // Index 237 gives x 3, y 2, z 7; from 1000 on, y simply grows past 9.
    const int x = (i % 100) / 10, y = i / 100, z = i % 10;
    const gw::Vec3 cell{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    gw::GameObject* copy = gw::instantiate(*box, cell);
    copy->setName(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z));
    if (auto* renderer = copy->getComponentInChildren<gw::MeshRenderer>())
      renderer->material()->setColor({cell.x / 25, cell.y / 25, cell.z / 5, 0.2f});
  }
}
