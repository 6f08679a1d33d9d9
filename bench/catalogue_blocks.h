#pragma once
// Blocks for the benchmarks, made from the shipped catalogue's own templates, as placement
// makes them.
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "game/building/bs_structure.h"
#include "game/content/catalogue.h"
#include "game/content/game_resources.h"

namespace bench {

// None (with the loader's error line) when assets/catalogue.json cannot be read.
inline const GameCatalogue* catalogue() {
  static const std::optional<GameCatalogue> loaded = [] {
    registerGameResources();
    return loadGameCatalogue();
  }();
  return loaded ? &*loaded : nullptr;
}

// A copy of the catalogue block `name` ("BlockCube", "BlockBeam3", ...) at a pose.
inline bs_Structure& placeBlock(const std::string& name, gw::Vec3 position, gw::Quat rotation = gw::Quat::identity()) {
  if (catalogue())
    for (const bsObjectData& record : catalogue()->cObjects)
      if (record.name() == name)
        return *gw::instantiate(*record.BlockTemplate(), position, rotation)->getComponent<bs_Structure>();
  throw std::runtime_error("no block " + name + " in the catalogue");
}

}  // namespace bench
