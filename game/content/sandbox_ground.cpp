#include "game/content/sandbox_ground.h"

#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "game/core/global_constants.h"

namespace {

constexpr float kThickness = 1;
constexpr float kPlaneSide = 10;    // the primitive plane's own side
constexpr int kTexelsPerUnit = 64;  // one texture tile spans one world unit: two cells
constexpr gw::Color kGrass{0.47f, 0.6f, 0.38f, 1};
constexpr gw::Color kLine{0.38f, 0.5f, 0.3f, 1};

// Thin lines on the tile's borders and across its middle: the borders of the two cells a unit
// holds on each axis. Lines of two texels stay visible down to the smallest mipmap that matters.
std::shared_ptr<gw::Texture> cellGrid() {
  auto texture = std::make_shared<gw::Texture>(kTexelsPerUnit, kTexelsPerUnit, kGrass);
  constexpr int kCellTexels = kTexelsPerUnit / 2;
  const auto onLine = [](int t) { return t % kCellTexels == 0 || t % kCellTexels == kCellTexels - 1; };
  for (int y = 0; y < kTexelsPerUnit; ++y)
    for (int x = 0; x < kTexelsPerUnit; ++x)
      if (onLine(x) || onLine(y)) texture->setPixel(x, y, kLine);
  return texture;
}

}  // namespace

gw::GameObject& buildSandboxGround() {
  gw::GameObject* ground = gw::GameObject::create("Ground");
  ground->setLayer(GlobalConstants::buildLayerIndex);
  ground->transform().setPosition({0, -kThickness / 2, 0});
  ground->addComponent<gw::BoxCollider>(
      gw::BoxColliderDef{.size = {kSandboxGroundSize, kThickness, kSandboxGroundSize}});

  // The plane lies on the slab's top; one tile a unit, the tiles' borders on whole units.
  gw::GameObject* surface = gw::GameObject::create("Surface", &ground->transform());
  surface->setLayer(GlobalConstants::buildLayerIndex);
  surface->transform().setLocalPosition({0, kThickness / 2, 0});
  surface->transform().setLocalScale(gw::Vec3::one() * (kSandboxGroundSize / kPlaneSide));
  auto material = std::make_shared<gw::Material>(gw::Shader::standard(), "ground");
  material->setMainTexture(cellGrid());
  material->setMainTextureScale({kSandboxGroundSize, kSandboxGroundSize});
  surface->addComponent<gw::MeshRenderer>(gw::primitiveMesh(gw::PrimitiveType::Plane), material);
  return *ground;
}
