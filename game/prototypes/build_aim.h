#pragma once
// Where the builders that build vehicles aim: the mouse ray, the base point it gives and the
// placement marker. Shared by the free-look and the grid builder, which aim alike.
#include <optional>
#include <string>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/physics/physics.h"
#include "engine/render/ray.h"
#include "engine/scene/game_object.h"

namespace prototype_tags {
inline constexpr const char* kBlock = "Block";
inline constexpr const char* kMotor = "Motor";
inline constexpr const char* kWheel = "Wheel";
}  // namespace prototype_tags

struct BuildAim {
  gw::RaycastHit hit;
  gw::GameObject* target = nullptr;  // the object hit
  gw::Vec3 base;                     // the aimed block's position, or the snapped ground point
  gw::Vec3 normal;
  bool onBlock = false;  // tagged "Block" or "Motor"
  bool onMotor = false;
  bool onWheel = false;  // nothing is built on a wheel, and the marker stays where it was

  gw::Quat alongNormal() const { return gw::Quat::lookRotation(normal); }
};

// The mouse ray from the main camera up to maxDistance. Nothing hit: the marker is hidden and
// there is no aim. A wheel is aimed at only to be removed. Otherwise the marker is shown where a
// block would go: half a step out from the aimed block in its rotation, or on the snapped ground
// point looking along the normal.
std::optional<BuildAim> aimFromMouse(float maxDistance, gw::GameObject* visualBlock);

// The mouse ray from the main camera; false without a camera or a hit.
bool mouseRaycast(float maxDistance, gw::RaycastHit& hit, gw::Ray* ray = nullptr);

// Whether the mouse is over a widget: a click there is the widget's, not the world's.
bool mouseOverUi();

bool isBuiltBlock(const gw::GameObject& object);  // tagged "Block", "Motor" or "Wheel"

// How the builders log an aimed face's normal: "(x, y, z)".
std::string vectorText(gw::Vec3 v);
