#include "game/content/sandbox_scene.h"

#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "game/core/global_constants.h"

namespace {

constexpr float kGroundSize = 200;

// A static slab whose top face is y = 0, on the layer that is built on.
void addGround() {
  gw::GameObject* ground = gw::createPrimitive(gw::PrimitiveType::Plane, "Ground");
  ground->setLayer(GlobalConstants::buildLayerIndex);
  ground->transform().setLocalScale({kGroundSize / 10, 1, kGroundSize / 10});
  auto material = std::make_shared<gw::Material>(gw::Shader::standard());
  material->setColor({0.45f, 0.58f, 0.36f, 1});
  ground->getComponent<gw::MeshRenderer>()->setSharedMaterial(material);
  ground->addComponent<gw::BoxCollider>(gw::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {10, 1, 10}});
}

void addLightAndCamera() {
  gw::GameObject* sun = gw::GameObject::create("Sun");
  sun->transform().setEulerAngles({50, 30, 0});
  sun->addComponent<gw::Light>();

  gw::GameObject* camera = gw::GameObject::create("Main Camera");
  camera->setTag(gw::Camera::kMainCameraTag);
  camera->transform().setPosition({0, 1.6f, -6});
  camera->addComponent<gw::Camera>();
}

}  // namespace

gw::SceneDefinition sandboxScene() {
  return {"Sandbox", [](gw::Scene&) {
            addGround();
            addLightAndCamera();
          }};
}
