#pragma once
// The grid prototype's mesh generator: a "Procedural Grid" mesh of four vertices per listed
// object (it shows no faces), development lines between the objects every frame, and the list
// of blocks the neighbour check examines.
#include <utility>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/prototypes/gen.h"

class Generete : public gw::Component {
 public:
  using Segment = std::pair<gw::Vec3, gw::Vec3>;

  std::vector<GenPtr> BlockCol;
  gw::TemplateRef box;  // kept from the set-up; nothing reads it
  int xSize = 0, ySize = 0;
  std::vector<gw::Vec3> vertices;
  std::shared_ptr<gw::Mesh> mesh;
  std::vector<gw::Ref<gw::GameObject>> objs;

  void Generate();
  // This frame's development lines, green; no game view draws them.
  const std::vector<Segment>& developmentLines() const { return lines_; }

 protected:
  void awake() override;
  void update() override;

 private:
  void giveNewMesh();
  std::vector<Segment> lines_;
};
