/*
 * Splits a vehicle whose blocks no longer all touch. Start_Proverka indexes the live records by
 * cell, then starts a walk at each record that no earlier walk has marked. The first cluster stays
 * on this body; sosedstvo moves each later one from BlockCol to IndeBlockCol, and NewCar hangs it
 * on a new body with its own BlockList. The colour `a` and the gathered list are members shared by
 * these steps, so both are renewed for each cluster.
 */
#include "game/prototypes/block_list.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/prototypes/block_info.h"
#include "game/prototypes/block_spawn.h"

namespace {

// An object waiting to be destroyed already counts as gone, so a block deleted in this frame
// cannot still bridge two clusters.
bool exists(const Gen& record) {
  const gw::GameObject* object = record.obj_pos.get();
  return object && !object->isDestroyPending();
}

gw::Rigidbody* bodyOf(const Gen& record) {
  const BlockInfo* info = record.BI.get();
  const gw::GameObject* parent = info ? info->parent.get() : nullptr;
  return parent ? parent->getComponent<gw::Rigidbody>() : nullptr;
}

}  // namespace

void BlockList::remove(const Gen& record) {
  // Matches by address, so another record with equal contents is not erased. Erasing may drop the
  // last owner in this list; callers hold another pointer while they still use the record.
  const auto found =
      std::find_if(BlockCol.begin(), BlockCol.end(), [&](const GenPtr& r) { return r.get() == &record; });
  if (found != BlockCol.end()) BlockCol.erase(found);
}

// A second block on a taken cell is left out of the walk: it stays with this vehicle.
void BlockList::enterLiveBlocks() {
  blocks.clear();
  blocks.reserve(BlockCol.size());
  for (const GenPtr& record : BlockCol) {
    if (!record) continue;
    // Cleared before the existence test, since a mark left by an earlier check would make the loop
    // in Start_Proverka skip the record.
    record->proverka = false;
    if (!exists(*record)) continue;
    if (!blocks.enter(record))
      gw::logWarning("The block '" + record->obj_pos->name() + "' shares its cell with another; it stays in place");
  }
}

void BlockList::Start_Proverka() {
  enterLiveBlocks();
  int n = 0;
  gw::Ref<gw::Rigidbody> kept;
  // A separate vector of owning pointers: the loop can erase from BlockCol without disturbing its
  // own iteration or losing a record. With three separate clusters, n runs 0, 1, 2: the blocks are
  // named GO_0, GO_1 and GO_2, and the new vehicles BlockIndex_1 and BlockIndex_2.
  const std::vector<GenPtr> order = blocks.inEntryOrder();
  for (const GenPtr& record : order) {
    if (record->proverka) continue;
    a = randomClusterColour();
    if (n > 0) {
      IndeBlockCol.clear();
      remove(*record);
    }
    sosedstvo(*record, n);
    if (n == 0) {
      kept = bodyOf(*record);
    } else {
      gw::GameObject& block = *record->obj_pos;
      NewCar(block.transform().position(), block, "BlockIndex_" + std::to_string(n), std::move(IndeBlockCol));
      // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
      IndeBlockCol.clear();
    }
    ++n;
  }
  // Done after the loop, when the split-off blocks have left this body and no longer count towards
  // its mass distribution.
  if (gw::Rigidbody* body = kept.get()) {
    body->resetCenterOfMass();
    body->resetInertiaTensor();
  }
  gw::logInfo("Конец проверки");
}

void BlockList::sosedstvo(Gen& infa, int id_b) {
  const auto directionsOf = [this](const Gen& record) {
    const BlockInfo* info = record.BI.get();
    if (!info || info->block) return std::span<const gw::Vec3i>(Napravleniy);
    return std::span<const gw::Vec3i>(info->list_connectors);
  };
  walkCluster(blocks, infa, directionsOf, [&](Gen& record) {
    if (id_b != 0) {
      // The owning pointer is stored before remove drops the one in BlockCol, so the record stays
      // alive for the lines below.
      IndeBlockCol.push_back(blocks.find(record.Position));
      remove(record);
    }
    gw::GameObject& object = *record.obj_pos;
    object.setName("GO_" + std::to_string(id_b));
    paint(object);
  });
}

void BlockList::paint(gw::GameObject& object) const {
  gw::MeshRenderer* renderer = object.getComponent<gw::MeshRenderer>();
  if (!renderer) renderer = object.getComponentInChildren<gw::MeshRenderer>();
  if (renderer) renderer->material()->setColor(a);
}

gw::GameObject& BlockList::NewCar(gw::Vec3 pos, gw::GameObject& block, const std::string& name, std::vector<GenPtr> g) {
  gw::GameObject& body = spawnVehicleBody(name, pos, false);
  // Read while the block still hangs on its old body; the setParent calls below replace that
  // parent.
  if (const gw::Transform* oldBody = block.transform().parent())
    body.transform().setLocalRotation(oldBody->localRotation());
  auto* rigidbody = body.getComponent<gw::Rigidbody>();

  BlockInfo* info = block.getComponent<BlockInfo>();
  if (info) {
    info->parent = &body;
    info->BlockInf->obj_pos = &block;
  }
  for (const GenPtr& record : g) {
    gw::GameObject* object = record->obj_pos.get();
    if (!object) continue;
    object->transform().setParent(&body.transform());
    // bodyOf follows this link, so a later split of the new vehicle finds the new body instead of
    // the old one.
    if (BlockInfo* bi = record->BI.get()) bi->parent = &body;
  }
  // The list is moved only after the loop above has read it.
  body.addComponent<BlockList>()->BlockCol = std::move(g);
  block.transform().setParent(&body.transform());
  block.transform().setPosition(pos);
  rigidbody->resetCenterOfMass();
  return block;
}
