#pragma once
// The block-list vehicle's layout, for the tests that drive it: a kinematic chassis of half-unit
// blocks with a motor and a wheel on each corner's side, resting on its wheels.
#include "engine/math/vec3.h"

namespace vehicle_scene {

inline constexpr gw::Vec3 kBodyPosition{0, 0.3f, 0};
inline constexpr int kChassisWidth = 3;   // blocks along x
inline constexpr int kChassisLength = 5;  // blocks along z
inline constexpr int kMotorCount = 4;
inline constexpr gw::Vec3 kCameraPosition{5.5f, 3.5f, -6};

}  // namespace vehicle_scene
