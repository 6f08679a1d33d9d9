// The grid prototype's scene: four clusters of listed blocks for the neighbour check (one of
// them a block that touches another only at an edge), the procedural grid's objects and the
// 10 x 10 x 10 box lattice.
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/scene/scene.h"
#include "game/prototypes/gen_box.h"
#include "game/prototypes/generete.h"
#include "game/prototypes/prototype_content.h"
#include "game/prototypes/prototype_hud.h"
#include "game/prototypes/prototype_scenes.h"
#include "game/prototypes/proverka.h"

namespace {

namespace content = prototype_content;

// Cells of the listed blocks, one unit each; the grid stands left of the lattice.
constexpr gw::Vec3 kGridOrigin{-9, 0.25f, 0};
constexpr gw::Vec3i kGridCells[] = {
    {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1},  // an L
    {3, 1, 2},                                   // touches the L's end only at an edge
    {0, 0, 4}, {0, 1, 4}, {0, 2, 4},             // a column
    {4, 0, 5}, {5, 0, 5},                        // a pair
};

GenPtr addGridBlock(gw::Vec3i cell) {
  gw::GameObject& block = *gw::createPrimitive(gw::PrimitiveType::Cube, "Grid block");
  block.transform().setPosition(kGridOrigin + cell.toVec3());
  block.getComponent<gw::MeshRenderer>()->setSharedMaterial(content::litMaterial(content::kBlockColor));
  block.addComponent<gw::BoxCollider>();
  auto record = std::make_shared<Gen>();
  record->Position = cell;
  record->obj_pos = &block;
  return record;
}

gw::TemplateRef latticeBox() {
  return std::make_shared<gw::Template>("Lattice box", [](gw::GameObject& root) {
    root.addComponent<gw::MeshRenderer>(gw::primitiveMesh(gw::PrimitiveType::Cube),
                                        content::translucentMaterial(gw::Color::white()));
    root.transform().setLocalScale(gw::Vec3::one() * 0.8f);
  });
}

void buildGrid() {
  gw::GameObject& generator = *gw::GameObject::create("Procedural Grid");
  generator.addComponent<gw::MeshRenderer>(nullptr, content::litMaterial(gw::Color::white()));
  auto* grid = generator.addComponent<Generete>();
  for (const gw::Vec3i cell : kGridCells) {
    grid->BlockCol.push_back(addGridBlock(cell));
    grid->objs.emplace_back(grid->BlockCol.back()->obj_pos);
  }
  grid->Generate();
  gw::GameObject::create("Neighbour check")->addComponent<Proverka>();
}

}  // namespace

gw::SceneDefinition protoGridScene() {
  return {kProtoGridScene, [](gw::Scene& scene) {
            content::addLight(scene);
            content::addMainCamera({-4, 11, -13}, {0, 2, 4.5f});
            content::addGround();
            buildGrid();
            auto* lattice = gw::GameObject::create("Box lattice")->addComponent<GenBox>();
            lattice->box = latticeBox();
            prototype_hud::addHud("proto_grid_title", {"proto_grid_space", "proto_back"});
          }};
}
