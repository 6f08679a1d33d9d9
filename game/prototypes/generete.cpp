/*
 * Derives two things from the positions of the live listed objects: a mesh, rebuilt when Generate
 * runs, and line segments, rebuilt every frame. Dead objects leave no gap, so an index here need
 * not match one in `objs`.
 */
#include "game/prototypes/generete.h"

#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace {

// Dead entries of `objs` are left out.
std::vector<gw::Vec3> positionsOf(const std::vector<gw::Ref<gw::GameObject>>& objs) {
  std::vector<gw::Vec3> positions;
  for (const auto& o : objs)
    if (o) positions.push_back(o->transform().position());
  return positions;
}

}  // namespace

void Generete::awake() {
  giveNewMesh();
  Generate();
}

void Generete::giveNewMesh() {
  mesh = std::make_shared<gw::Mesh>("Procedural Grid");
  if (auto* holder = gameObject().getComponent<gw::MeshRenderer>())
    holder->setMesh(mesh);
  else
    gw::logWarning("Generete on '" + gameObject().name() + "' has no mesh renderer to show its grid");
}

// The triangle list has 6 entries per object but the first; with no objects it stays empty
// instead of going negative.
void Generete::Generate() {
  // A new mesh each time means that a holder of the earlier pointer keeps the earlier geometry.
  giveNewMesh();
  const std::vector<gw::Vec3> positions = positionsOf(objs);
  vertices.clear();
  for (const gw::Vec3 p : positions) {
    vertices.push_back({p.x, p.y, 0});
    vertices.push_back({p.x, p.y + 1, 0});
    vertices.push_back({p.x + 1, p.y, 0});
    vertices.push_back({p.x + 1, p.y + 1, 0});
  }
  // Three objects give 12 vertices and 12 indices. Every index is 0, so each triangle shrinks to a
  // point.
  const std::size_t indexCount = positions.empty() ? 0 : 6 * positions.size() - 6;
  mesh->setGeometry(vertices, {}, {}, std::vector<std::uint32_t>(indexCount, 0));
}

void Generete::update() {
  lines_.clear();
  const std::vector<gw::Vec3> positions = positionsOf(objs);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // The first object takes the last as its predecessor, which closes the loop; a lone object is
    // its own.
    const gw::Vec3 p = positions[i == 0 ? positions.size() - 1 : i - 1];
    const gw::Vec3 c = positions[i];
    for (const gw::Vec3 end : {c, c + gw::Vec3::left(), c + gw::Vec3::left() + gw::Vec3::up(), c + gw::Vec3::up()})
      lines_.emplace_back(p, end);
  }
}
