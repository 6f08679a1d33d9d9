#pragma once
// What the player holds: at most one tool object, a child of the hand node `toolsparent`,
// living from Equip until the next Equip or Unequip. Choosing a tool also sets the mode that
// goes with it. One per scene; it publishes itself in its scene on its first frame.
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "game/core/scene_instance.h"

namespace gw {
class GameObject;
class Transform;
}  // namespace gw
class bsToolData;

class EquipTools : public gw::Component {
 public:
  static gw::Ref<EquipTools> instance() { return SceneInstance<EquipTools>::find(); }

  gw::Ref<gw::Transform> toolsparent;

  //   type        | hand object                 | mode
  //   ConnectTool | ToolTemplates[0]            | ConnectTool
  //   Hammer      | ToolTemplates[0]            | Normal
  //   Paint       | ToolTemplates[0]            | PaintTool
  //   Lift        | none (the build manager     | LiftPlace
  //               | previews the lift instead)  |
  //   Empty       | none                        | Normal
  // The tool held before goes at the end of the frame.
  void Equip(const bsToolData& toolData);
  void Unequip();

 protected:
  void start() override { SceneInstance<EquipTools>::publish(*this); }

 private:
  void holdHandObject(const bsToolData& toolData);
  gw::GameObject* instanceTool(const gw::Template& tmpl);
};
