#pragma once
// The second free-look builder: flies the main camera and places copies of its block templates
// where the mouse points, with a translucent preview of the selected one. The preview of an
// "Other" block can follow its connector (E); Space selects the next template.
#include <vector>

#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "game/prototypes/properties_block.h"

namespace gw {
struct RaycastHit;
class Transform;
}  // namespace gw

class CraftSys : public gw::Component {
 public:
  static constexpr float kReach = 10;
  static constexpr const char* kPreviewMaterial = "While";

  std::vector<gw::TemplateRef> BlockList;  // each described by the BlockINF on its root
  std::vector<gw::Ref<gw::GameObject>> blocks_;
  int typeInstantiete = 0;
  bool rotationConnect = false;
  float yaw = 0, pitch = 0;

  // The preview's shift toward the connector `connect` of a block placed on a face with normal `n`.
  static gw::Vec3 GetPosition(gw::Vec3 n, gw::Vec3i connect);

 protected:
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  gw::TemplateRef selectedTemplate() const;
  const BlockINF* selectedInfo() const;
  gw::GameObject* selectedPreview() const;
  void makePreviews();
  void selectNext();
  void showOnly(int index);
  void onHit(const gw::RaycastHit& hit);
  void place(const gw::RaycastHit& hit);
  void placePreview(const gw::RaycastHit& hit);
};
