#pragma once
// The game's state as a JSON report for outside tools and tests (the executable's --report).
// One function per section, each reading the live scene of the current World; gameReport()
// puts them together in this order: "mode", "player", "camera", "quickBar", "constructions", "saves",
// "guide".
// A section with nothing to show (no player, no camera) is null. Add a section as a function
// here and a line in gameReport().
#include "engine/serialization/json_document.h"

gw::JsonDocument gameReport();

gw::JsonDocument reportMode();           // "Normal", "inSeat", "BuildTool", "ConnectTool", "LiftPlace"
gw::JsonDocument reportPlayer();         // the object tagged "Player": position, yaw
gw::JsonDocument reportCamera();         // the main camera: position, forward, pitch
gw::JsonDocument reportQuickBar();       // selectedSlot and the six slots
gw::JsonDocument reportConstructions();  // machines, groups, lone blocks, bearings, seats
gw::JsonDocument reportSaves();          // the saves folder, its saves, the construction held for saving
gw::JsonDocument reportGuide();          // the guide's step at hand (null while none runs), whether it was done
