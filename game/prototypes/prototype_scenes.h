#pragma once
// The early craft prototypes, one scene each, in this order: the procedural grid and neighbour
// check, the block-list vehicle, the free-look builders, the grid builder.
#include <vector>

#include "engine/scene/world.h"

inline constexpr const char* kProtoGridScene = "ProtoGrid";
inline constexpr const char* kProtoVehicleScene = "ProtoVehicle";
inline constexpr const char* kProtoCraftScene = "ProtoCraft";
inline constexpr const char* kProtoGridCraftScene = "ProtoGridCraft";

gw::SceneDefinition protoGridScene();
gw::SceneDefinition protoVehicleScene();
gw::SceneDefinition protoCraftScene();
gw::SceneDefinition protoGridCraftScene();

std::vector<gw::SceneDefinition> prototypeScenes();
