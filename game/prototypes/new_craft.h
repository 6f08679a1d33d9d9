#pragma once
// The grid builder: flies its rig from the keyboard and the virtual sticks, offers four block
// templates (keys 1-4), and keeps every vehicle's blocks in its body's BlockList on half-grid
// cells. A left click (or BuildBlock) builds; a right click (or DeleteBlock) removes the aimed
// block and lets the list split off what no longer hangs together; a right drag only turns.
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

struct BuildAim;
class BlockList;

struct BP_player {
  gw::TemplateRef TemplateBlock;
  std::vector<gw::Vec3i> list_connectors;  // kept from the set-up; nothing reads it
};

class BlockConnectorInfo : public gw::Component {
 public:
  std::vector<gw::Vec3i> connectors;  // kept from the set-up; nothing reads it
};

class NewCraft : public gw::Component {
 public:
  static constexpr float kReach = 15;

  float yaw = 0, pitch = 0;
  std::vector<BP_player> BlockList;
  gw::Ref<gw::GameObject> VisualBlock;
  int BoxIndex = 0;
  bool build = false;
  bool Deletebuild = false;
  int y = 0;  // the whole-degree yaw when the right button went down

  void BuildBlock() { build = true; }
  void DeleteBlock() { Deletebuild = true; }
  // A new dynamic vehicle whose first block, on cell (0, 0, 0), is the selected one at `pos`.
  gw::GameObject* NewCar(gw::Vec3 pos, gw::Quat rot);
  // Each coordinate doubled and cut toward zero: a body-local position as a cell.
  static gw::Vec3i v(gw::Vec3 pos);

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void readRequests();
  void move();
  void selectByKeys();
  void look();
  const gw::TemplateRef* selectedTemplate() const;
  void buildOn(const BuildAim& aim);
  void buildOnBlock(const BuildAim& aim, const gw::TemplateRef& block);
  void deleteAt(const BuildAim& aim);

  int pitchAtPress_ = 0;  // with y: a turn either way makes the release a drag
};
