#pragma once
// What each step of the guide waits for, read from the live scene as the report shows it: the
// block in hand, the lift and what stands on it, the bearings and what they carry, the seats and
// motors and their wires, the mode and the seated player. Nothing here keeps any state.
#include <optional>

#include "engine/math/vec3.h"
#include "game/guide/guide_steps.h"

namespace guide_checks {

inline constexpr const char* kCubeRecord = "BlockCube";
inline constexpr int kChassisBlocks = 4;  // in one group on the lift
inline constexpr int kWheels = 2;         // bearings that carry something
inline constexpr float kDriveDistance = 5;

bool holdsCube();
bool liftPlaced();
// Blocks of the largest group on the lift's deck; 0 without a lift.
int chassisBlocks();
int wheelsOnBearings();
bool seatPlaced();
bool motorPlaced();
// A seat wired to a motor that is wired to a bearing: a control of the seat turns a wheel.
bool seatDrivesAWheel();
// Where the seated player is, across the ground (y 0); none while nobody sits.
std::optional<gw::Vec3> seatedPlace();

// Whether `step` is done; Drive measures from `seatedFrom`, where the player sat down.
bool reached(GuideStep step, std::optional<gw::Vec3> seatedFrom);

}  // namespace guide_checks
