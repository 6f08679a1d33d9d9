#pragma once
// The first free-look builder: flies its own rig, points with the mouse and builds prototype
// vehicles from plain blocks, wheels and motors. Space picks the kind; a left click builds on
// the ground (a new vehicle), on a block or on a motor; a right click removes a built block.
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "game/prototypes/block_info.h"

namespace gw {
class Text;
}
struct BuildAim;

class CraftSystem : public gw::Component {
 public:
  static constexpr float kReach = 15;

  gw::TemplateRef Block, BlockWheel, Block_Motor;
  gw::Ref<gw::GameObject> car;  // the parent of new motors
  VidBlock Vid = VidBlock::Block;
  gw::Ref<gw::Text> NameBlock;
  float yaw = 0, pitch = 0;
  gw::Ref<gw::GameObject> VisualBlock;

  // A kinematic vehicle whose first block is a copy of `block` at `pos` turned to `rot`.
  gw::GameObject* NewCar(gw::Vec3 pos, const gw::TemplateRef& block, gw::Quat rot);

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void build(const BuildAim& aim);
  void buildMotor(const BuildAim& aim);
  void buildWheel(const BuildAim& aim);
  void buildBlock(const BuildAim& aim);
};
