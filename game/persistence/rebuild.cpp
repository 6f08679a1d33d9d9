// Rebuilding a construction from checked records, in three passes (blocks, bearings, wiring)
// inside a temporary container that is dissolved at the end of the same call. The records are
// checked first (save_check.h), so the passes meet no fault of the file; should the engine
// refuse a block all the same, everything built is taken away again and the problem returned.
#include <algorithm>
#include <optional>

#include "engine/math/quat.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/bs_group.h"
#include "game/building/bs_paint.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/construction_container.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/persistence/config_text.h"
#include "game/persistence/save_check.h"
#include "game/persistence/save_records.h"

namespace {

// Kept within what the configuration windows can set: a foreign power of 1e30 would hand
// the hinge motors velocities the physics cannot integrate.
float withinWindowRange(float value, float low, float high, const char* what) {
  const float kept = std::clamp(value, low, high);
  if (kept != value)
    gw::logWarning(std::string("a saved ") + what + " out of range was set to " + std::to_string(kept));
  return kept;
}

// A text that does not read leaves the block as built (a save's texts are checked before).
void applyDriveConfig(gw::GameObject& object, const bsInteractBlockData& itr) {
  if (itr.cfgType == cfgBlockType::Motor) {
    auto* motor = object.getComponent<bs_Motor>();
    if (const std::optional<MotorConfig> config = config_text::parseMotor(itr.cfg); motor && config)
      motor->powerMul = withinWindowRange(config->powerMul, 0, 1, "motor power");
  } else if (itr.cfgType == cfgBlockType::Rotator) {
    auto* rotator = object.getComponent<bs_Rotator>();
    if (const std::optional<RotatorConfig> config = config_text::parseRotator(itr.cfg); rotator && config) {
      rotator->angle = withinWindowRange(config->angle, bs_Rotator::kMinAngle, bs_Rotator::kMaxAngle, "rotator angle");
      rotator->loop = config->loop;
      rotator->powerMul = withinWindowRange(config->powerMul, 0, 1, "rotator power");
    }
  }
}

// An output that is gone by now (undo puts back what is left) takes its control along.
void applySeatControls(gw::GameObject& object, const bsInteractBlockData& itr) {
  auto* seat = object.getComponent<bs_Seat>();
  const auto* connection = object.getComponent<bs_Connection>();
  bsSeatData saved;
  if (!seat || !connection || config_text::parseSeat(itr.cfg, saved)) return;
  saved.controls.resize(connection->outputs.size());
  seat->controls = std::move(saved.controls);
}

class Rebuild {
 public:
  Rebuild(bsContainerData& data, const std::vector<BlockPlan>& plans) : data_(data), plans_(plans) {}

  std::string run(gw::Vec3 point) {
    data_.instanceMap.reserve(plans_.size());
    container_ = ConstructionContainer::NewConstruction(nullptr);
    container_->transform().setPositionAndRotation(point, gw::Quat::identity());
    std::string problem = buildBlocks();
    if (problem.empty()) problem = mountBearings();
    if (!problem.empty()) {
      takeAway();
      return problem;
    }
    wire();
    container_->cDestroy();
    return {};
  }

 private:
  // Gives null for an unknown identifier, yet the callers dereference the result at once. They may
  // do so because the check has matched the references and the earlier passes have registered the
  // objects.
  gw::GameObject* mapped(std::int32_t id) const {
    const auto found = data_.instanceMap.find(id);
    return found == data_.instanceMap.end() ? nullptr : found->second.get();
  }

  bs_Group& makeGroup(const bsGroupData& record) {
    gw::GameObject* object = gw::GameObject::create("Group", &container_->transform());
    object->transform().setLocalPositionAndRotation(record.gPosition, gw::Quat::euler(record.gRotation));
    auto* group = object->addComponent<bs_Group>();
    // A kinematic body is not moved by gravity or forces, so the group keeps its recorded pose
    // while blocks are added. _rb is used right after addComponent and must be set by then.
    group->_rb->setKinematic(true);
    groups_.emplace_back(group);
    return *group;
  }

  std::string buildBlocks() {
    std::size_t flat = 0;
    for (std::size_t g = 0; g < data_.GroupList.size(); ++g) {
      const bsGroupData& groupRecord = data_.GroupList[g];
      bs_Group& group = makeGroup(groupRecord);
      for (std::size_t b = 0; b < groupRecord.gParts.size(); ++b) {
        const bsBlockData& record = groupRecord.gParts[b];
        const gw::Template& blockTemplate = *plans_[flat++].record->BlockTemplate();
        gw::GameObject* object = gw::instantiate(blockTemplate, {}, gw::Quat::identity(), &group.transform());
        object->transform().setLocalPositionAndRotation(record.pPosition, gw::Quat::euler(record.pRotation));
        auto* block = object->getComponent<bs_Structure>();
        group.Attach(*block, false);
        if (object->isDestroyPending())
          return "the game refused a block of it (\"" + record.Id + "\") that overlaps another";
        data_.instanceMap[record.piId] = object;
        warnOfDamagedColor(record, g, b);
      }
    }
    return {};
  }

  // Not worth refusing a construction for: the block keeps its catalogue colour.
  static void warnOfDamagedColor(const bsBlockData& record, std::size_t group, std::size_t block) {
    constexpr std::size_t kShown = 16;  // a hostile file's colour may be a megabyte long
    const std::optional<std::string>& color = record.color.value;
    if (!color || BlockColor::fromHex(*color)) return;
    const std::string shown = color->size() <= kShown ? "\"" + *color + "\"" : "a long text";
    gw::logWarning("block " + std::to_string(block + 1) + " of group " + std::to_string(group + 1) +
                   " has the colour " + shown + ", which is not #rrggbb; it keeps its catalogue colour");
  }

  std::string mountBearings() {
    for (const bsGroupData& groupRecord : data_.GroupList)
      for (const bsBlockData& record : groupRecord.gParts)
        for (const bsBearingData& bearingRecord : record.bearing) {
          auto* carrier = mapped(record.piId)->getComponent<bs_Structure>();
          gw::GameObject* object = carrier->AttachBearing(bearingRecord.partId, bearingRecord.dir);
          if (!object) return "the catalogue has no bearing to mount";
          data_.instanceMap[bearingRecord.piId] = object;
          auto* bearing = object->getComponent<bs_Bearing>();
          bearing->SetInverse(bearingRecord.inverse);
          if (bearingRecord.targetId == 0) continue;
          auto* target = mapped(bearingRecord.targetId)->getComponent<bs_Structure>();
          target->group->transform().setPosition(object->transform().position());
          bearing->Attach(*target);
        }
    return {};
  }

  // Connects in the recorded order, which matters for a seat, whose control i belongs to output i.
  // A source or target without a bs_Connection is passed over silently.
  void connectOutputs(gw::GameObject& object, const bsConnectData& con) const {
    auto* source = object.getComponent<bs_Connection>();
    if (!source) return;
    for (std::int32_t id : con.outputsIdx)
      if (auto* target = mapped(id)->getComponent<bs_Connection>()) source->Connect(*target);
  }

  void wire() {
    for (const bsGroupData& groupRecord : data_.GroupList)
      for (const bsBlockData& record : groupRecord.gParts) {
        gw::GameObject& object = *mapped(record.piId);
        object.sendMessage("Init");
        if (record.itr) connectOutputs(object, record.itr->con);
        record.applySettings(object);
      }
  }

  // The groups go with the container; marked first, so that the container's own last act of
  // releasing its groups releases nothing that stays.
  void takeAway() {
    for (const gw::Ref<bs_Group>& group : groups_)
      if (group) gw::destroy(&group->gameObject());
    gw::destroy(&container_->gameObject());
    // The map would otherwise keep naming objects that have just been destroyed.
    data_.instanceMap.clear();
  }

  bsContainerData& data_;
  const std::vector<BlockPlan>& plans_;
  ConstructionContainer* container_ = nullptr;
  std::vector<gw::Ref<bs_Group>> groups_;
};

}  // namespace

void bsBlockData::applySettings(gw::GameObject& object) const {
  auto* paint = object.getComponent<bs_Paint>();
  if (const std::optional<BlockColor> painted = color.value ? BlockColor::fromHex(*color.value) : std::nullopt;
      paint && painted)
    paint->Paint(*painted);
  if (!itr) return;
  applyDriveConfig(object, *itr);
  if (itr->cfgType == cfgBlockType::Seat) applySeatControls(object, *itr);
}

std::string bsContainerData::DeserializeAndInstantiate(gw::Vec3 point) {
  instanceMap.clear();
  const BuildManager* manager = BuildManager::instance().get();
  if (!manager) return "there is no build manager with the catalogue";
  std::vector<BlockPlan> plans;
  if (std::string problem = checkConstruction(*this, *manager, plans); !problem.empty()) return problem;
  return Rebuild(*this, plans).run(point);
}
