// The build manager's "Remove": the lift, a bearing on the aimed face, or the aimed block; a
// group that falls apart is split into one new group per connected piece.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/connected_piece.h"
#include "game/building/construction_container.h"
#include "game/building/mutils.h"

namespace {

// Only bearings and bearing targets handle "GroupChanged": a bearing object hangs below the
// block it is mounted on (a link of its connector), a target sits on its block's own object.
// Every other block is passed over without a walk of its objects, after one look at its
// components (both types are final: their exact types will do).
bool mayHandleGroupChanged(const gw::GameObject& child) {
  const bs_Structure* block = nullptr;
  for (const auto& component : child.components()) {
    const std::type_info& type = typeid(*component);
    if (type == typeid(bs_Bearing_target)) return true;
    if (type == typeid(bs_Structure)) block = static_cast<const bs_Structure*>(component.get());
  }
  return !block || block->carriesBearings();
}

// In hierarchy order; hierarchies are shallow, so the recursion stays short.
gw::GameObject* findActiveNamed(gw::GameObject& object, const std::string& name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return &object;
  for (gw::Transform* child : object.transform().children())
    if (gw::GameObject* found = findActiveNamed(child->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace

// The broadcast to the piece's object and everything below it, in hierarchy order.
void BuildManager::broadcastGroupChanged(bs_Group& piece) {
  if (piece.hingeParts() == 0) {
    piece.gameObject().sendMessage("GroupChanged");
    return;
  }
  std::vector<gw::Ref<gw::GameObject>> receivers;
  for (gw::Transform* child : piece.transform().children())
    if (mayHandleGroupChanged(child->gameObject())) receivers.emplace_back(&child->gameObject());
  piece.gameObject().sendMessage("GroupChanged");
  for (const gw::Ref<gw::GameObject>& receiver : receivers)
    if (gw::GameObject* object = receiver.get()) object->broadcastMessage("GroupChanged");
}

// The block leaves the physics queries at once, so that a "Use" later in the same frame aims
// past it instead of building on a block that is going; the object goes at the end of the frame.
void BuildManager::destroyBlock(bs_Structure& block) {
  for (gw::Collider* collider : block.gameObject().getComponentsInChildren<gw::Collider>(true))
    collider->setEnabled(false);
  gw::destroy(&block.gameObject());
}

void BuildManager::removeSelectedObject() {
  BuildPreviewUpdate();
  if (!temp_sh) return;
  const BuildSelectionHit sel = *temp_sh;
  if (sel.hit.collider->gameObject().compareTag("lift")) {
    // The whole lift goes; its container first releases what stood on it.
    gw::destroy(&sel.hit.collider->transform().root().gameObject());
    return;
  }
  bs_Structure* S = sel.structure.get();
  if (!S) return;
  if (sel.partID != -1) {
    const gw::Vec3i dir = gw::Vec3i::roundFrom(S->transform().inverseTransformDirection(sel.hit.normal));
    if (S->ContainsBearing(sel.partID, dir)) {
      const auto image = mirror.mirroredBearing(*S, sel.partID, dir);
      history.recordBearingRemoval(*S, sel.partID, dir);
      S->RemoveBearing(sel.partID, dir);
      if (image) mirror.removeMirrored(*image);
      return;
    }
  }
  const gw::Ref<bs_Structure> image = mirror.mirroredBlock(*S);
  removeBlock(*S);
  if (image) mirror.removeMirrored(*image);
}

void BuildManager::removeBlock(bs_Structure& S) {
  history.recordRemoval(S);
  if (bs_Group* G = S.group.get()) {
    splitGroup(*G, S);
  } else {
    destroyBlock(S);
  }
}

// Every piece still connected to one of S's neighbours moves to a new group made at G's pose,
// so that cell keys carry over; G keeps only what no flood reached and goes when it is empty.
void BuildManager::splitGroup(bs_Group& G, bs_Structure& S) {
  for (const auto& [cell, block] : G.group_parts) block->status = 0;
  G.Remove(S, true);
  int job = 1;
  for (const StructurePart& part : S.parts) {
    if (!part.connections.exist()) continue;
    for (const gw::Vec3i& face : part.connections.asArray()) {
      bs_Structure* neighbour = G.group_parts.find(mutils::partToGroupPoint(S, part.pos + face, G));
      if (!neighbour || neighbour->status >= 1) continue;
      neighbour->status = job;
      groupBuffer = {neighbour};
      ScanConnectionsRecursively(G, *neighbour, job);
      bs_Group* piece = createGroup(RndId(), G.transform().position(), G.transform().rotation());
      G.TransferAll(groupBuffer, *piece);
      if (ConstructionContainer* container = G.container.get()) container->cAdd(*piece);
      groupdivBuff.push_back(piece);
      ++job;
    }
  }
  destroyBlock(S);
  for (bs_Group* piece : groupdivBuff) broadcastGroupChanged(*piece);
  settleInContainer(G);
  groupdivBuff.clear();
  groupBuffer.clear();
}

void BuildManager::ScanConnectionsRecursively(bs_Group& group, bs_Structure& st_curStep, int jobInx) {
  floodConnectedPiece(group, st_curStep, jobInx, groupBuffer);
}

// In a container, a piece hanging from a bearing stays frozen in it, a grounded piece stays
// frozen where it is, and any other piece falls free with what hangs from it.
void BuildManager::settleInContainer(const bs_Group& G) {
  ConstructionContainer* container = G.container.get();
  if (!container) return;
  for (bs_Group* piece : groupdivBuff) {
    if (piece->gameObject().getComponentInChildren<bs_Bearing_target>()) {
      piece->PhysStatusRecursively(true, &container->transform());
    } else {
      piece->PhysStatusRecursively(false, nullptr);
    }
  }
}

void BuildManager::removeGroup(int id) {
  const std::string name = "Group" + std::to_string(id);
  for (gw::GameObject* root : gameObject().scene().rootObjects()) {
    if (gw::GameObject* found = findActiveNamed(*root, name)) {
      gw::destroy(found);
      return;
    }
  }
}
