#pragma once
// A prototype vehicle's root. F launches it: its body turns dynamic and every motor block below
// it becomes a driven wheel hinged to the body its mount block sits on.
#include <array>

#include "engine/scene/component.h"
#include "game/prototypes/neighbour_check.h"

class BlockInfo;

class Car : public gw::Component {
 public:
  // Kept from the set-up; the vehicle's behaviour reads neither.
  std::array<gw::Vec3i, 6> Napravleniy = kNeighbourDirections;
  GenCells blocks;

  void launch();

  // The drive a launched motor starts with: degrees per second and the most torque.
  static constexpr float kWheelTargetVelocity = 400;
  static constexpr float kWheelForce = 2000;

 protected:
  void update() override;

 private:
  void driveWheel(BlockInfo& motor);
};
