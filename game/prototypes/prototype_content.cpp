/*
 * Makes the prototype scenes' objects out of primitives. Some functions create an object at once
 * (light, camera, ground, marker); the template functions instead return a recipe whose lambda
 * dresses a root object when the template is used. Sizes are baked into meshes by shapedMesh and
 * the colliders take the same constants, so what is seen and what is hit stay equal while the
 * objects keep scale one. Meshes are held in function statics and shared, whereas litMaterial and
 * translucentMaterial give a new material per call, so two blocks can be coloured apart.
 */
#include "game/prototypes/prototype_content.h"

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "game/prototypes/block_info.h"
#include "game/prototypes/build_aim.h"

namespace prototype_content {
namespace {

// A primitive's mesh scaled, then turned: the templates' roots stay unscaled, so that blocks
// built onto them keep their own size.
std::shared_ptr<const gw::Mesh> shapedMesh(gw::PrimitiveType type, gw::Vec3 scale, gw::Quat turn, std::string name) {
  const gw::Mesh& source = *gw::primitiveMesh(type);
  std::vector<gw::Vec3> vertices, normals;
  // Scale comes before turn, so `scale` is in the primitive's own axes, not in those of the
  // finished shape.
  for (const gw::Vec3 v : source.vertices()) vertices.push_back(turn * gw::scale(scale, v));
  // Normals are turned but not scaled. That holds for the shapes made here: box faces stay square
  // to their axes and the wheel's cylinder is scaled alike on x and z. A sphere scaled unevenly
  // would be shaded wrongly.
  for (const gw::Vec3 n : source.normals()) normals.push_back(turn * n);
  auto mesh = std::make_shared<gw::Mesh>(std::move(name));
  mesh->setGeometry(std::move(vertices), std::move(normals), source.uvs(), source.triangles());
  return mesh;
}

// Built on the first call, then shared by the blocks and the markers.
const std::shared_ptr<const gw::Mesh>& blockMesh() {
  static const auto mesh =
      shapedMesh(gw::PrimitiveType::Cube, gw::Vec3::one() * kBlockSize, gw::Quat::identity(), "Prototype block");
  return mesh;
}

void addShape(gw::GameObject& root, const std::shared_ptr<const gw::Mesh>& mesh, gw::Color color) {
  root.addComponent<gw::MeshRenderer>(mesh, litMaterial(color));
}

}  // namespace

std::shared_ptr<gw::Material> litMaterial(gw::Color color) {
  auto material = std::make_shared<gw::Material>(gw::Shader::find("Legacy Shaders/Diffuse"));
  material->setColor(color);
  return material;
}

std::shared_ptr<gw::Material> translucentMaterial(gw::Color color) {
  auto material = std::make_shared<gw::Material>(gw::Shader::find("Legacy Shaders/Transparent/Diffuse"));
  material->setColor(color);
  return material;
}

void addLight(gw::Scene& scene) {
  scene.service<gw::RenderSettings>().setAmbientLight({0.38f, 0.4f, 0.46f, 1});
  gw::GameObject* sun = gw::GameObject::create("Sun");
  sun->transform().setEulerAngles({50, 30, 0});
  sun->addComponent<gw::Light>()->setColor({1, 0.96f, 0.9f, 1});
}

// The view direction is lookAt - position, so the two points must differ.
gw::Camera& addMainCamera(gw::Vec3 position, gw::Vec3 lookAt, gw::Transform* parent) {
  gw::GameObject* view = gw::GameObject::create("Main Camera", parent);
  view->setTag(gw::Camera::kMainCameraTag);
  view->transform().setPositionAndRotation(position, gw::Quat::lookRotation(lookAt - position));
  return *view->addComponent<gw::Camera>();
}

gw::GameObject& addGround() {
  constexpr gw::Vec3 kSize{80, 1, 80};
  gw::GameObject& ground = *gw::GameObject::create("Ground");
  // The centre lies at -0.25 - 0.5 = -0.75, which puts the top at -0.25: just under a block
  // centred on y = 0, whose half height is 0.25.
  ground.transform().setPosition({0, kGroundTop - kSize.y / 2, 0});
  ground.addComponent<gw::BoxCollider>(gw::BoxColliderDef{.size = kSize});
  static const auto mesh = shapedMesh(gw::PrimitiveType::Cube, kSize, gw::Quat::identity(), "Prototype ground");
  addShape(ground, mesh, kGroundColor);
  return ground;
}

gw::TemplateRef blockTemplate(const std::string& name, gw::Color color) {
  // The colour is captured by value because the lambda runs later, when this call's argument is
  // gone.
  return std::make_shared<gw::Template>(name, [color](gw::GameObject& root) {
    root.setTag(prototype_tags::kBlock);
    addShape(root, blockMesh(), color);
    root.addComponent<gw::BoxCollider>(gw::BoxColliderDef{.size = gw::Vec3::one() * kBlockSize});
    root.addComponent<BlockInfo>();
  });
}

gw::TemplateRef motorTemplate() {
  return std::make_shared<gw::Template>("Motor", [](gw::GameObject& root) {
    static const auto mesh = shapedMesh(gw::PrimitiveType::Cube, kMotorSize, gw::Quat::identity(), "Prototype motor");
    root.setTag(prototype_tags::kMotor);
    addShape(root, mesh, kMotorColor);
    root.addComponent<gw::BoxCollider>(gw::BoxColliderDef{.size = kMotorSize});
    root.addComponent<BlockInfo>()->vid = VidBlock::Motor;
  });
}

// The cylinder stands on y; turned a quarter about x it lies on z, the axle.
gw::TemplateRef wheelTemplate() {
  return std::make_shared<gw::Template>("Wheel", [](gw::GameObject& root) {
    // The same quarter turn as the one baked into the mesh below; the two must change together or
    // the collider stands across the visible wheel.
    const gw::Quat ontoZ = gw::Quat::euler(90, 0, 0);
    // The scale comes to {1, 0.1, 1}. Halving the width suits a primitive two units tall, so the
    // wheel is 0.2 wide like its collider.
    static const auto mesh =
        shapedMesh(gw::PrimitiveType::Cylinder, {2 * kWheelRadius, kWheelWidth / 2, 2 * kWheelRadius},
                   gw::Quat::euler(90, 0, 0), "Prototype wheel");
    root.setTag(prototype_tags::kWheel);
    addShape(root, mesh, kWheelColor);
    // The collider sits on a turned child so that the root itself stays unturned and its local z
    // can serve as the axle. Tag and BlockInfo are on the root, not on this child.
    gw::GameObject& axle = *gw::GameObject::create("Axle", &root.transform());
    axle.transform().setLocalRotation(ontoZ);
    axle.addComponent<gw::CylinderCollider>(gw::CylinderColliderDef{.radius = kWheelRadius, .height = kWheelWidth});
    root.addComponent<BlockInfo>();
  });
}

// Starts hidden, to be switched on by the caller, and is given no collider. Its material is its
// own, so recolouring one marker leaves the others alone.
gw::GameObject& addMarker(const std::string& name) {
  gw::GameObject& marker = *gw::GameObject::create(name);
  marker.addComponent<gw::MeshRenderer>(blockMesh(), translucentMaterial(kMarkerColor));
  marker.setActive(false);
  return marker;
}

}  // namespace prototype_content
