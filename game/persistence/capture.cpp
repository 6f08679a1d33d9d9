// Capturing live groups into save records. One identifier scheme serves every use (a block's
// piId, a bearing's piId, a bearing's targetId, an output's id): the scene's instance id of the
// object that carries the thing, so the same object always yields the same number.
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/building/block_settings.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/bs_group.h"
#include "game/building/bs_paint.h"
#include "game/building/bs_structure.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/persistence/config_text.h"
#include "game/persistence/save_records.h"

namespace {

std::int32_t objectId(const gw::GameObject& object) { return object.instanceId(); }

std::vector<bsBearingData> bearingsOf(const bs_Structure& block) {
  std::vector<bsBearingData> bearings;
  // The part index and direction found here are the key by which bsBearingData::capture looks the
  // bearing up again. Entries whose object is empty or carries no bearing give no record.
  for (std::size_t i = 0; i < block.parts.size(); ++i)
    for (const auto& [dir, bearingObject] : block.parts[i].connections.link.entries())
      if (bearingObject && bearingObject->getComponent<bs_Bearing>())
        bearings.push_back(bsBearingData::capture(block, static_cast<std::int32_t>(i), dir));
  return bearings;
}

// The connection's type chooses the format. If the matching component is absent, cfgType and cfg
// keep their defaults, and bearings and buttons have no settings to store.
void storeConfig(const gw::GameObject& object, const bs_Connection& connection, bsInteractBlockData& itr) {
  switch (connection.type) {
    case ConnectTypes::Seat:
      if (const auto* seat = object.getComponent<bs_Seat>()) {
        itr.cfgType = cfgBlockType::Seat;
        itr.cfg = config_text::seatText({seat->controls});
      }
      break;
    case ConnectTypes::Motor:
      if (const auto* motor = object.getComponent<bs_Motor>()) {
        itr.cfgType = cfgBlockType::Motor;
        itr.cfg = config_text::motorText({motor->powerMul});
      }
      break;
    case ConnectTypes::Rotator:
      if (const auto* rotator = object.getComponent<bs_Rotator>()) {
        itr.cfgType = cfgBlockType::Rotator;
        itr.cfg = config_text::rotatorText({rotator->angle, rotator->loop, rotator->powerMul});
      }
      break;
    case ConnectTypes::Bearing:
    case ConnectTypes::Button: break;
  }
}

// An object without a connection has no wiring record at all, which differs from a record with no
// outputs. The ids are taken as they are; whether their objects are part of the save is settled
// later by dropOutsideReferences.
std::optional<bsInteractBlockData> wiringOf(const gw::GameObject& object) {
  const auto* connection = object.getComponent<bs_Connection>();
  if (!connection) return std::nullopt;
  bsInteractBlockData itr;
  for (const gw::Ref<bs_Connection>& output : connection->outputs)
    if (output) itr.con.outputsIdx.push_back(objectId(output->gameObject()));
  storeConfig(object, *connection, itr);
  return itr;
}

// A seat may be wired to a motor of another construction, and a bearing, in principle, to a
// block left behind; the file keeps only what it can rebuild, so such links are dropped (with
// the seat's control record of a dropped output) rather than leaving names of nothing.
void dropOutsideReferences(bsContainerData& data) {
  // Two sets, because the links differ: a bearing's target must be a block, while an output may
  // also name a bearing. Both are filled from all groups before any link is judged, since a link
  // may lead to a group later in the list.
  std::unordered_set<std::int32_t> blocks, objects;
  for (const bsGroupData& group : data.GroupList)
    for (const bsBlockData& block : group.gParts) {
      blocks.insert(block.piId);
      objects.insert(block.piId);
      for (const bsBearingData& bearing : block.bearing) objects.insert(bearing.piId);
    }
  for (bsGroupData& group : data.GroupList)
    for (bsBlockData& block : group.gParts) {
      for (bsBearingData& bearing : block.bearing)
        if (!blocks.count(bearing.targetId)) bearing.targetId = 0;
      if (!block.itr) continue;
      std::vector<std::int32_t>& outputs = block.itr->con.outputsIdx;
      bsSeatData seat;
      // The block record holds the seat's settings only as text, so they are parsed here to let
      // control records be removed, and written back below.
      const bool isSeat = block.itr->cfgType == cfgBlockType::Seat && !config_text::parseSeat(block.itr->cfg, seat);
      // Going backwards keeps the indices still to be visited valid after an erase. With outputs
      // 5, 9, 7 and only 9 outside, index 1 goes from both lists, leaving 5, 7 and the control
      // records 0 and 2.
      for (std::size_t i = outputs.size(); i-- > 0;) {
        if (objects.count(outputs[i])) continue;
        outputs.erase(outputs.begin() + static_cast<std::ptrdiff_t>(i));
        // A seat may have fewer control records than outputs, so the index is checked before
        // erasing.
        if (isSeat && i < seat.controls.size())
          seat.controls.erase(seat.controls.begin() + static_cast<std::ptrdiff_t>(i));
      }
      if (isSeat) block.itr->cfg = config_text::seatText(seat);
    }
}

// Keeps a block's whole record by value, so applying the settings to another object needs nothing
// from the block they came from.
struct RecordedSettings : BlockSettingsRecorder::Kept {
  explicit RecordedSettings(bsBlockData record) : record(std::move(record)) {}
  void applyTo(gw::GameObject& object) const override { record.applySettings(object); }
  bsBlockData record;
};

}  // namespace

void recordBlockSettings(gw::Scene& scene) {
  // This uses the same capture as saving but without dropOutsideReferences, so links to objects
  // outside any saved group stay in these records.
  scene.service<BlockSettingsRecorder>().setCapture(
      [](const bs_Structure& block) { return std::make_shared<RecordedSettings>(bsBlockData::capture(block)); });
}

bsBearingData bsBearingData::capture(const bs_Structure& carrier, std::int32_t partId, gw::Vec3i dir) {
  const gw::GameObject* object = carrier.GetAttachedBearingGO(partId, dir);
  const bs_Bearing* bearing = object ? object->getComponent<bs_Bearing>() : nullptr;
  // With no bearing at this place, the record carries just the part and direction, and the other
  // fields keep their defaults.
  if (!bearing) return {.partId = partId, .dir = dir};
  return {.piId = objectId(*object),
          .inverse = bearing->inverse,
          .partId = partId,
          .dir = dir,
          .targetId = bearing->attached ? objectId(bearing->attached->gameObject()) : 0};
}

bsBlockData bsBlockData::capture(const bs_Structure& block) {
  // The pose is relative to the parent; storeFromGroup saves the group's own pose beside it, and
  // both are needed to place the block again. In an unrotated, unscaled group at (10, 0, 5), a
  // block at (1, 0, 0) stands at (11, 0, 5).
  const gw::Transform& at = block.transform();
  // A block without a paint component and one that has it but is unpainted both save no colour.
  const auto* paint = block.gameObject().getComponent<bs_Paint>();
  return {.pPosition = at.localPosition(),
          .pRotation = at.localEulerAngles(),
          .Id = block.Id,
          .piId = objectId(block.gameObject()),
          .bearing = bearingsOf(block),
          .itr = wiringOf(block.gameObject()),
          .color = {paint && paint->painted() ? std::optional(paint->color().hex()) : std::nullopt}};
}

void bsGroupData::storeFromGroup(const bs_Group& group) {
  gPosition = group.transform().localPosition();
  gRotation = group.transform().localEulerAngles();
  // Cleared first, so storing into a record already in use replaces its blocks instead of adding
  // to them.
  gParts.clear();
  // Direct children alone are looked at, and those that are not blocks are passed over.
  for (const gw::Transform* child : group.transform().children())
    if (const auto* block = child->gameObject().getComponent<bs_Structure>())
      gParts.push_back(bsBlockData::capture(*block));
}

// No groups gives no container rather than an empty one. The pointers in the list must not be
// null, as each is dereferenced.
std::optional<bsContainerData> bsContainerData::SerializeData(const std::vector<bs_Group*>& groups) {
  if (groups.empty()) return std::nullopt;
  bsContainerData data;
  for (const bs_Group* group : groups) {
    data.GroupList.emplace_back().storeFromGroup(*group);
  }
  // This has to wait until every group is captured: run group by group, it would cut links between
  // two groups that are both being saved.
  dropOutsideReferences(data);
  return data;
}
