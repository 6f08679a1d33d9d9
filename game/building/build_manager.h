#pragma once
// The scene's build manager: holds the block and tool catalogues, follows the player mode and
// turns the player's buttons into building: the preview and its selection (build_preview.cpp),
// placing (build_placement.cpp), removing and splitting (build_removal.cpp), the frame loop and
// the grab (build_manager.cpp). One per scene; it publishes itself in its scene on its first
// frame. The preview object is its own and lives exactly while the mode is BuildTool or LiftPlace.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "game/building/build_history.h"
#include "game/building/catalogue_records.h"
#include "game/building/mirror_building.h"
#include "game/core/event_manager.h"
#include "game/core/scene_instance.h"

namespace gw {
class Collider;
class GameObject;
class Transform;
}  // namespace gw
class bs_Group;
class bs_preview;
class bs_Structure;

class BuildManager : public gw::Component {
 public:
  // What the look ray found, made fresh by every preview update. Cells counted in grid steps.
  struct BuildSelectionHit {
    gw::RaycastHit hit;
    gw::Ref<bs_Structure> structure;  // the aimed block S, or none
    std::int32_t partID = 0;
    gw::Vec3i connector;               // round(N) in world axes, then the face found in S's axes
    gw::Vec3i rel_rt_point_unscaled;   // the cell just outside the aimed face, in RootNode's grid
    gw::Vec3i rel_hit_point_unscaled;  // the cell of S just inside the aimed face, in S's grid
    gw::Ref<gw::Transform> RootNode;   // S's group node, or S's own node without a group
  };

  // The scene's manager, published on its first frame, not at creation; null without one.
  static gw::Ref<BuildManager> instance() { return SceneInstance<BuildManager>::find(); }

  std::int32_t bearingId = 12;
  std::vector<bsObjectData> cObjects;
  std::vector<bsToolData> cTools;
  gw::Ref<bs_preview> previewObject;
  // Up axis (normal_selector_idx) and forward axis (side_selector_idx) of the next block.
  const std::array<gw::Vec3, 6> directions{gw::Vec3{1, 0, 0},  gw::Vec3{-1, 0, 0}, gw::Vec3{0, 1, 0},
                                           gw::Vec3{0, -1, 0}, gw::Vec3{0, 0, 1},  gw::Vec3{0, 0, -1}};
  std::int16_t normal_selector_idx = 0;
  std::int16_t side_selector_idx = 0;
  gw::Ref<gw::GameObject> liftInstance;
  float grabdist = 3;
  gw::Ref<bs_Structure> grabbed;
  BuildHistory history{*this};
  MirrorBuilding mirror{*this};

  const bsObjectData* getCObj(std::string_view Id) const { return findBlockRecord(cObjects, Id); }
  // What the last preview update aimed at; none when it found nothing to build on.
  const std::optional<BuildSelectionHit>& lastSelection() const { return temp_sh; }

  // The look ray: from the main camera along its forward axis, at most 70 units.
  bool RCC(gw::RaycastHit& hit, int layer) const;
  void SetBuildPreview(const gw::TemplateRef& tmpl);
  void SetBuildPreview(std::int16_t id);
  void DisableBuildPreview();
  // Destroys the scene object named "Group" + id, if there is one.
  void removeGroup(int id);

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override { SceneInstance<BuildManager>::publish(*this); }
  void fixedUpdate() override;
  void update() override;

 private:
  friend class BuildHistory;
  friend class MirrorBuilding;

  // Scratch state of the build actions:
  //   temp_sh       made by every preview update (each physics step of the build modes, and
  //                 first thing in "Use" and "Remove"); read by placing and removing
  //   groupBuffer   during a split: the blocks of the piece being collected, in flood order;
  //                 replaced for every piece
  //   groupdivBuff  during a split: the groups made so far, in creation order
  // Both lists are empty between removals.
  std::vector<bs_Group*> groupdivBuff;
  std::vector<bs_Structure*> groupBuffer;
  std::optional<BuildSelectionHit> temp_sh;

  void HandleModeSwitchEvent(const EventPayload* eventParams);
  EventListener modeListener() { return EventListener::of(this, &BuildManager::HandleModeSwitchEvent); }
  void grab();
  // The block a collider belongs to: on the collider's object, or else on its parent.
  static bs_Structure* structureOf(const gw::Collider& collider);

  // Selection and preview (build_preview.cpp).
  std::optional<BuildSelectionHit> GetSelection() const;
  static gw::Vec3 snapToGrid(gw::Vec3 orig);
  gw::Quat currentRotation() const;
  void nextSide();
  void BuildPreviewUpdate();
  bool previewShown() const;
  void showPreview(bool shown);
  void posePreview(gw::Vec3 position, gw::Quat rotation);
  bool findAimedPart(BuildSelectionHit& sel) const;
  void previewBearing(BuildSelectionHit& sel);
  void previewBlock(BuildSelectionHit& sel, const bs_Structure* held, gw::Vec3 v);
  void previewOnBlockFace(BuildSelectionHit& sel, const bs_Structure* held, gw::Vec3 v);
  void previewOnGround(const BuildSelectionHit& sel, const bs_Structure* held, gw::Vec3 v);
  void previewOnLift(const BuildSelectionHit& sel, const bs_Structure* held, gw::Vec3 v);
  void previewLift(const BuildSelectionHit& sel);
  void searchOrientation(const bs_Structure& held, const BuildSelectionHit& sel, gw::Vec3 v);
  static gw::Vec3 fitOffset(const bs_Structure* held, gw::Vec3 v);

  // Placing (build_placement.cpp).
  void createNewObject();
  void placeLift(const BuildSelectionHit& sel, const bsToolData& tool);
  void placeBearing(const BuildSelectionHit& sel);
  void placeOnBlock(const BuildSelectionHit& sel, const gw::Template& block);
  // X joins S's group, or starts a group hinged on the bearing of S's face (partID, dir).
  void attachAgainst(bs_Structure& S, int partID, gw::Vec3i dir, bs_Structure& X);
  void placeOnGround(const gw::Template& block);
  void placeOnLift(const BuildSelectionHit& sel, const gw::Template& block);
  bs_Structure* copyAtPreview(const gw::Template& block);
  bs_Group& groupOf(bs_Structure& block);
  bs_Group* createGroup(int id, gw::Vec3 pos, gw::Quat rot);
  static int RndId();

  // Removing (build_removal.cpp).
  void removeSelectedObject();
  // The block goes, and its group splits into the pieces it leaves.
  void removeBlock(bs_Structure& S);
  static void destroyBlock(bs_Structure& block);
  // "GroupChanged" to the group's object and to those of its blocks that can handle it.
  static void broadcastGroupChanged(bs_Group& piece);
  void splitGroup(bs_Group& G, bs_Structure& S);
  void ScanConnectionsRecursively(bs_Group& group, bs_Structure& st_curStep, int jobInx);
  void settleInContainer(const bs_Group& G);
};
