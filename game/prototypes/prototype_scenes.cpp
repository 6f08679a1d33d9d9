/*
 * Gathers the four prototype scene definitions, made afresh per call.
 */
#include "game/prototypes/prototype_scenes.h"

std::vector<gw::SceneDefinition> prototypeScenes() {
  return {protoGridScene(), protoVehicleScene(), protoCraftScene(), protoGridCraftScene()};
}
