#pragma once
// The editor data of the prototype scenes, made in code: materials, block, motor and wheel
// templates, the ground, the camera and the light. Prototype blocks are cubes of half a unit,
// the ground's top lies a quarter unit below zero so that a block put on a snapped ground point
// (y = 0) rests on it.
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"

namespace gw {
class Camera;
class Scene;
}  // namespace gw

namespace prototype_content {

inline constexpr float kBlockSize = 0.5f;
inline constexpr float kGroundTop = -0.25f;
inline constexpr float kWheelRadius = 0.5f;
inline constexpr float kWheelWidth = 0.2f;
inline constexpr gw::Vec3 kMotorSize{0.4f, 0.4f, 0.2f};
inline constexpr gw::Color kGroundColor{0.42f, 0.55f, 0.36f, 1};
inline constexpr gw::Color kBlockColor{0.8f, 0.78f, 0.72f, 1};
inline constexpr gw::Color kMotorColor{0.85f, 0.45f, 0.1f, 1};
inline constexpr gw::Color kWheelColor{0.18f, 0.18f, 0.2f, 1};
inline constexpr gw::Color kMarkerColor{0.3f, 0.9f, 1, 0.35f};

std::shared_ptr<gw::Material> litMaterial(gw::Color color);
std::shared_ptr<gw::Material> translucentMaterial(gw::Color color);

// Sky, ambient light and the sun.
void addLight(gw::Scene& scene);
gw::Camera& addMainCamera(gw::Vec3 position, gw::Vec3 lookAt, gw::Transform* parent = nullptr);
// A wide static slab whose top is at kGroundTop.
gw::GameObject& addGround();

// Half-unit blocks tagged "Block" with a BlockInfo; motors tagged "Motor" (a flat box whose
// local z is its axle); wheels tagged "Wheel" turning about their local z.
gw::TemplateRef blockTemplate(const std::string& name, gw::Color color);
gw::TemplateRef motorTemplate();
gw::TemplateRef wheelTemplate();
// A translucent half-unit cube: where the next block would go.
gw::GameObject& addMarker(const std::string& name);

}  // namespace prototype_content
