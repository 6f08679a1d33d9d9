#include "game/content/block_templates.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_paint.h"
#include "game/building/bs_structure.h"
#include "game/content/block_meshes.h"
#include "game/core/global_constants.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/bs_toggle_button.h"

namespace {

using gw::GameObject;
using gw::Vec3;

constexpr float kCell = GlobalConstants::GridStep;
constexpr float kSeam = 0.98f;  // meshes a little inside their cells, so neighbours show a seam
constexpr float kTreadBeyondCell = 0.04f;

Connector connectorFaces(const std::vector<std::string>& faces) {
  static const std::pair<const char*, gw::Vec3i> kNamed[] = {{"negX", {-1, 0, 0}}, {"posX", {1, 0, 0}},
                                                             {"negY", {0, -1, 0}}, {"posY", {0, 1, 0}},
                                                             {"negZ", {0, 0, -1}}, {"posZ", {0, 0, 1}}};
  Connector c;
  for (const std::string& face : faces)
    for (const auto& [name, dir] : kNamed)
      if (face == "all" || face == name) c.addAsVec(dir);
  return c;
}

// Cells of a size x, y, z box around the pivot: -floor((s-1)/2) .. floor(s/2) on each axis.
std::vector<StructurePart> cellsOf(gw::Vec3i size, const Connector& faces) {
  std::vector<StructurePart> parts;
  for (int x = -(size.x - 1) / 2; x <= size.x / 2; ++x)
    for (int y = -(size.y - 1) / 2; y <= size.y / 2; ++y)
      for (int z = -(size.z - 1) / 2; z <= size.z / 2; ++z) parts.push_back({{x, y, z}, faces});
  return parts;
}

GameObject& child(GameObject& parent, std::string name, int layer = GlobalConstants::buildLayerIndex) {
  GameObject* object = GameObject::create(std::move(name), &parent.transform());
  object->setLayer(layer);
  return *object;
}

gw::MeshRenderer& addMesh(GameObject& object, std::shared_ptr<const gw::Mesh> mesh,
                          std::shared_ptr<gw::Material> material) {
  return *object.addComponent<gw::MeshRenderer>(std::move(mesh), std::move(material));
}

// The block's visible body with its collider, filling its bounding box; it shows the block's
// colour. A box-shaped body is one object that carries both the look and the collider (scaled to
// the look, sized back to the box): a group moves, re-parents and poses thousands of them, and
// each object is work for every one of those.
void addBody(GameObject& root, const CatalogueBlockEntry& e, const bs_Structure& structure,
             const std::shared_ptr<gw::Material>& material, bs_Paint& paint) {
  GameObject& body = child(root, "Body");
  const Vec3 extent = e.size.toVec3() * kCell;
  body.transform().setLocalPosition(structure.centerOffset() * (kCell / 2));
  if (e.shape == "cylinder") {
    // A wheel: round in x and z, its axle along y. Its tread stands a little beyond its cell, so
    // that it lifts a chassis of blocks its own size off the ground; still clear of the
    // neighbouring cells' overlap boxes (a tenth of a cell in from their faces).
    GameObject& look = child(body, "Look");
    const float radius = std::min(extent.x, extent.z) / 2 + kTreadBeyondCell;
    look.transform().setLocalScale({2 * radius, extent.y * kSeam / 2, 2 * radius});
    paint.looks.push_back({&addMesh(look, gw::primitiveMesh(gw::PrimitiveType::Cylinder), material)});
    body.addComponent<gw::CylinderCollider>(gw::CylinderColliderDef{.radius = radius, .height = extent.y});
    return;
  }
  const Vec3 shown = extent * kSeam;
  body.transform().setLocalScale(shown);
  paint.looks.push_back(
      {&addMesh(body, e.shape == "wedge" ? wedgeMesh() : gw::primitiveMesh(gw::PrimitiveType::Cube), material)});
  body.addComponent<gw::BoxCollider>(
      gw::BoxColliderDef{.size = {extent.x / shown.x, extent.y / shown.y, extent.z / shown.z}});
}

// A small sphere the connect tool aims at; the wire to its input starts here.
void addConnectionNode(GameObject& root) {
  GameObject& node = child(root, "Node", GlobalConstants::ConnectionsLayerIndex);
  node.transform().setLocalPosition({0, kCell * 0.5f, 0});
  node.transform().setLocalScale(Vec3::one() * 0.18f);
  addMesh(node, gw::primitiveMesh(gw::PrimitiveType::Sphere), colouredMaterial("#f0f0c8", "node"));
  node.addComponent<gw::SphereCollider>(gw::SphereColliderDef{.radius = 0.5f, .isTrigger = true});
  node.setActive(false);
}

void addSeatPoint(GameObject& root) {
  GameObject& point = child(root, "SeatPoint");
  point.transform().setLocalPosition({0, kCell * 0.5f, 0});
}

// A backrest along the back edge, a little above the seat, in a darker shade: the player sits
// facing +z, and the seat's front must show before anyone sits in it. Only a look: the block's
// collider stays its cell.
void addSeatBack(GameObject& root, const std::shared_ptr<gw::Material>& material, bs_Paint& paint) {
  constexpr float kThickness = 0.08f, kAboveTop = 0.14f, kShade = 0.55f;
  const float height = kCell / 2 + kAboveTop;
  GameObject& back = child(root, "Backrest");
  back.transform().setLocalPosition({0, height / 2, -kCell * kSeam / 2 + kThickness / 2});
  back.transform().setLocalScale({kCell * kSeam, height, kThickness});
  auto shade = std::make_shared<gw::Material>(*material);
  const gw::Color c = material->color();
  shade->setColor({c.r * kShade, c.g * kShade, c.b * kShade, c.a});
  paint.looks.push_back({&addMesh(back, gw::primitiveMesh(gw::PrimitiveType::Cube), shade), kShade});
}

// Shown one at a time by the button: off, then on.
void addToggleButton(GameObject& root) {
  auto* button = root.addComponent<bs_ToggleButton>();
  for (const bool on : {false, true}) {
    GameObject& look = child(root, on ? "StateOn" : "StateOff");
    look.transform().setLocalPosition({0, kCell * 0.5f, 0});
    look.transform().setLocalScale({0.3f, 0.08f, 0.3f});
    addMesh(look, gw::primitiveMesh(gw::PrimitiveType::Cylinder),
            colouredMaterial(on ? "#40d040" : "#d04040", on ? "StateOn" : "StateOff"));
    look.setActive(!on);
    (on ? button->state2 : button->state1) = &look;
  }
}

// The bearing: a disc turning about its up axis, marked with an arrow that shows the direction
// of drive (mirrored by a negative texture scale when inverted).
// A thin disc in the bottom of its cell, against the face it sits on: the block hinged on it
// fills that cell, and the overlap test's boxes (edge 0.4, centred in the cell) must not meet
// the disc. Off the build layer: the build ray passes it to the face of the block it sits on,
// which is where a bearing is removed and where the block hinged on it is aimed.
void addBearingBody(GameObject& root, const std::shared_ptr<gw::Material>& material) {
  constexpr float kThickness = 0.04f;
  GameObject& body = child(root, "Body", GlobalConstants::defaultLayerIndex);
  body.transform().setLocalPosition({0, -kCell / 2 + kThickness / 2, 0});
  GameObject& look = child(body, "Look", GlobalConstants::defaultLayerIndex);
  look.transform().setLocalScale({kCell * 0.9f, kThickness / 2, kCell * 0.9f});  // the cylinder is 2 high
  auto arrowMaterial = std::make_shared<gw::Material>(*material);
  arrowMaterial->setMainTexture(arrowTexture());
  addMesh(look, gw::primitiveMesh(gw::PrimitiveType::Cylinder), arrowMaterial);
  body.addComponent<gw::CylinderCollider>(gw::CylinderColliderDef{.radius = kCell * 0.45f, .height = kThickness});
}

// The mechanism each block kind carries (after its node, child 1); it sets up the block's control connection when it is
// first enabled. The bearing template only carries the connection: placement mounts a copy of it
// on a face and adds the bs_Bearing then.
void addMechanism(GameObject& root, const std::string& kind) {
  if (kind == "seat") root.addComponent<bs_Seat>();
  if (kind == "button") addToggleButton(root);
  if (kind == "motor") root.addComponent<bs_Motor>();
  if (kind == "rotator") root.addComponent<bs_Rotator>();
  if (kind == "bearing") bs_Bearing::EstablishConnection(root);
}

void buildBlock(GameObject& root, const CatalogueBlockEntry& e, const std::shared_ptr<gw::Material>& material) {
  root.setLayer(GlobalConstants::buildLayerIndex);
  auto* structure = root.addComponent<bs_Structure>();
  structure->weight = e.weight;
  structure->size = e.size;
  structure->parts = cellsOf(e.size, connectorFaces(e.faces));
  structure->Id = e.Id;

  if (e.kind == "bearing") {
    root.setTag("Bearing");
    addBearingBody(root, material);
    addConnectionNode(root);
    addMechanism(root, e.kind);
    return;
  }
  // Not the bearing: it is no block of a group but a mount on one, and keeps its own look.
  auto* paint = root.addComponent<bs_Paint>();
  const ParsedColor c = *parseHexColor(e.color);
  paint->setCatalogueColor(BlockColor::of({c.r, c.g, c.b}), c.a);
  if (e.kind == "seat") {
    addSeatPoint(root);
    addConnectionNode(root);
    addBody(root, e, *structure, material, *paint);
    addSeatBack(root, material, *paint);
    addMechanism(root, e.kind);
    return;
  }
  addBody(root, e, *structure, material, *paint);
  if (e.kind == "motor" || e.kind == "rotator" || e.kind == "button") addConnectionNode(root);
  addMechanism(root, e.kind);
}

}  // namespace

std::shared_ptr<gw::Material> colouredMaterial(const std::string& hex, const std::string& name) {
  const ParsedColor c = *parseHexColor(hex);
  const bool seeThrough = c.a < 1;
  auto material = std::make_shared<gw::Material>(
      seeThrough ? gw::Shader::find("Legacy Shaders/Transparent/Diffuse") : gw::Shader::standard(), name);
  material->setColor({c.r, c.g, c.b, c.a});
  return material;
}

gw::TemplateRef makeBlockTemplate(const CatalogueBlockEntry& entry) {
  auto material = colouredMaterial(entry.color, entry.name);
  return std::make_shared<const gw::Template>(
      entry.name, [entry, material](GameObject& root) { buildBlock(root, entry, material); });
}
