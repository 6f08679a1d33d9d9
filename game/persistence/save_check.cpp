/*
 * Reads a construction's records against the catalogue and returns the first problem as a
 * sentence, or an empty string. The passes build on one another: distances are bounded, each block
 * gets a plan, identifiers are gathered, and then bearings, wires and cells are judged by looking
 * up those plans and identifiers. A flat index in file order ties a block to its plan, and the
 * rebuild counts through the plans the same way. The records are not changed; the plan list is
 * what the caller gets back.
 */
#include "game/persistence/save_check.h"

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/math/quat.h"
#include "engine/scene/game_object.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/core/global_constants.h"
#include "game/mechanisms/bs_drive.h"
#include "game/mechanisms/bs_seat.h"
#include "game/mechanisms/bs_toggle_button.h"
#include "game/persistence/config_text.h"

namespace {

using Problem = std::string;

// Indices count from 0 but are shown from 1: group 0, block 2 reads "block 3 of group 1".
struct Where {
  std::size_t group = 0, block = 0;
  std::string text() const { return "block " + std::to_string(block + 1) + " of group " + std::to_string(group + 1); }
};

// The first component found decides, so a prototype with both a seat and a motor counts as a seat.
// Bearing is not returned here; kindOf answers that from the identifier.
std::optional<ConnectTypes> mechanismOf(const gw::GameObject& prototype) {
  if (prototype.getComponent<bs_Seat>()) return ConnectTypes::Seat;
  if (prototype.getComponent<bs_ToggleButton>()) return ConnectTypes::Button;
  if (prototype.getComponent<bs_Motor>()) return ConnectTypes::Motor;
  if (prototype.getComponent<bs_Rotator>()) return ConnectTypes::Rotator;
  return std::nullopt;
}

// A text of the file, quoted for a message the window shows: a hostile file's megabyte-long Id
// is cut short (at a code point boundary) rather than laid out whole.
std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
  // text[cut] is the first byte left out. While it continues a UTF-8 character the cut moves back:
  // with a three-byte character at bytes 39 to 41, byte 40 is a continuation, byte 39 is not, and
  // 39 bytes are kept.
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

// Component by component: a sum of magnitudes overflows for a file's 2147483647.
bool isUnitAxis(gw::Vec3i v) {
  const auto withinOne = [](std::int32_t c) { return c >= -1 && c <= 1; };
  // Exactly one component may differ from zero: (0,-1,0) passes, (1,1,0) and (0,0,0) do not.
  return withinOne(v.x) && withinOne(v.y) && withinOne(v.z) && (v.x != 0) + (v.y != 0) + (v.z != 0) == 1;
}

// Each axis is bounded by itself, so the reach is a cube. The tests are written as <= so that a
// NaN, which fails every comparison, is refused along with infinities.
bool withinReach(gw::Vec3 v) {
  return std::fabs(v.x) <= save_limits::kMaxDistance && std::fabs(v.y) <= save_limits::kMaxDistance &&
         std::fabs(v.z) <= save_limits::kMaxDistance;
}

bool isBearingRecord(const BuildManager& manager, const bsObjectData& record) {
  const auto index = static_cast<std::size_t>(&record - manager.cObjects.data());
  return index == static_cast<std::size_t>(manager.bearingId) ||
         (record.BlockTemplate() && record.BlockTemplate()->prototype().compareTag("Bearing"));
}

// The objects of the file: what each identifier names.
struct Identified {
  enum class Kind { Block, Bearing };
  Kind kind;
  // For a bearing this is the group of its carrier, not the group that hangs from it.
  std::size_t group;
  std::size_t flatBlock;  // index into the plans: the block, or the bearing's carrier
};

class Checker {
 public:
  Checker(const bsContainerData& data, const BuildManager& manager, std::vector<BlockPlan>& plans)
      : data_(data), manager_(manager), plans_(plans) {}

  // The order matters: the passes after planBlocks index plans_ without a bounds test, and
  // bearings and wires are resolved through the identifiers collected before them.
  Problem run() {
    if (Problem p = checkReach(); !p.empty()) return p;
    if (Problem p = planBlocks(); !p.empty()) return p;
    if (Problem p = collectIdentifiers(); !p.empty()) return p;
    if (Problem p = checkBearings(); !p.empty()) return p;
    if (Problem p = checkWiring(); !p.empty()) return p;
    return checkCells();
  }

 private:
  template <class F>
  void forEachBlock(F&& f) const {
    // `flat` runs on across groups: with groups of two and three blocks, the second block of the
    // second group has flat index 3. The walk has no early exit, so the callbacks themselves do
    // nothing once a problem is set.
    std::size_t flat = 0;
    for (std::size_t g = 0; g < data_.GroupList.size(); ++g)
      for (std::size_t b = 0; b < data_.GroupList[g].gParts.size(); ++b, ++flat)
        f(data_.GroupList[g].gParts[b], Where{g, b}, flat);
  }

  Problem checkReach() const {
    // A group's position is measured from the container, a block's from its group, so each is held
    // to the limit separately.
    for (const bsGroupData& group : data_.GroupList) {
      if (!withinReach(group.gPosition)) return "a group lies too far away";
      for (const bsBlockData& block : group.gParts)
        if (!withinReach(block.pPosition)) return "a block lies too far from its group";
    }
    return {};
  }

  Problem planBlocks() {
    plans_.clear();
    std::size_t blocks = 0;
    for (const bsGroupData& group : data_.GroupList) blocks += group.gParts.size();
    plans_.reserve(blocks);
    ids_.reserve(blocks);
    // Prototype components are looked up once per catalogue record; a thousand blocks of three
    // kinds cost three lookups.
    std::unordered_map<const bsObjectData*, BlockPlan> known;
    Problem problem;
    forEachBlock([&](const bsBlockData& block, Where at, std::size_t) {
      if (!problem.empty()) return;
      const bsObjectData* record = manager_.getCObj(block.Id);
      if (!record || !record->BlockTemplate()) {
        problem = at.text() + " is a " + quoted(block.Id) + ", which this game does not know";
        return;
      }
      if (isBearingRecord(manager_, *record)) {
        problem = at.text() + " is a bearing, which is mounted on a block, not placed as one";
        return;
      }
      // try_emplace leaves an empty plan for a record met for the first time, filled in just
      // below.
      auto [entry, added] = known.try_emplace(record);
      if (added) {
        const gw::GameObject& prototype = record->BlockTemplate()->prototype();
        entry->second = {record, prototype.getComponent<bs_Structure>(), mechanismOf(prototype)};
      }
      // Later passes dereference `shape` without a test, so a block without one must stop here.
      if (!entry->second.shape) {
        problem = at.text() + " is a " + quoted(block.Id) + ", whose template is not a block";
        return;
      }
      // One plan per block, in file order; leaving one out would shift the plan of every block
      // after it.
      plans_.push_back(entry->second);
    });
    return problem;
  }

  // Blocks and bearings share one set of identifiers, because the rebuild enters both in one
  // instanceMap. Zero is reserved: as a bearing's targetId it means that nothing hangs there.
  Problem identify(std::int32_t id, Identified what, const std::string& at) {
    if (id == 0) return at + " has the identifier 0, which names nothing";
    if (!ids_.try_emplace(id, what).second)
      return at + " has the identifier " + std::to_string(id) + " of another object";
    return {};
  }

  // A pass of its own, because a bearing or wire may name an object that comes later in the file.
  Problem collectIdentifiers() {
    Problem problem;
    forEachBlock([&](const bsBlockData& block, Where at, std::size_t flat) {
      if (problem.empty()) problem = identify(block.piId, {Identified::Kind::Block, at.group, flat}, at.text());
      for (std::size_t i = 0; i < block.bearing.size() && problem.empty(); ++i)
        problem = identify(block.bearing[i].piId, {Identified::Kind::Bearing, at.group, flat},
                           "bearing " + std::to_string(i + 1) + " of " + at.text());
    });
    return problem;
  }

  const Identified* find(std::int32_t id) const {
    const auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : &found->second;
  }

  // Each group hangs from at most one bearing, on a block of another group, and following the
  // hangers up from any group ends: the groups form trees, as building makes them.
  Problem checkBearings() {
    std::unordered_map<std::size_t, std::size_t> carrierOf;  // hanging group -> carrying group
    Problem problem;
    forEachBlock([&](const bsBlockData& block, Where at, std::size_t flat) {
      // Starts afresh for each block. A face is keyed by its cell and its direction as three
      // base-three digits: cell 2 facing (0,1,0) gives 2*27 + 1*9 + 2*3 + 1 = 70.
      std::unordered_set<std::int64_t> faces;
      for (std::size_t i = 0; i < block.bearing.size() && problem.empty(); ++i) {
        const bsBearingData& bearing = block.bearing[i];
        const std::string where = "bearing " + std::to_string(i + 1) + " of " + at.text();
        const std::size_t cells = plans_[flat].shape->parts.size();
        if (bearing.partId < 0 || static_cast<std::size_t>(bearing.partId) >= cells)
          problem = where + " sits on cell " + std::to_string(bearing.partId) + ", which a " + quoted(block.Id) +
                    " does not have";
        else if (!isUnitAxis(bearing.dir))
          problem = where + " does not face along one axis";
        else if (!faces
                      .insert(std::int64_t{bearing.partId} * 27 + (bearing.dir.x + 1) * 9 + (bearing.dir.y + 1) * 3 +
                              (bearing.dir.z + 1))
                      .second)
          problem = where + " is mounted on a face that already has one";
        // A bearing with targetId 0 holds nothing and is valid, so the target tests are skipped.
        if (!problem.empty() || bearing.targetId == 0) continue;
        // The rebuild moves the target's whole group to the bearing, so the target must be a
        // block, in another group, and no second bearing may claim that group.
        const Identified* target = find(bearing.targetId);
        if (!target || target->kind != Identified::Kind::Block)
          problem = where + " holds " + std::to_string(bearing.targetId) + ", which is no block of the file";
        else if (target->group == at.group)
          problem = where + " holds a block of its own group";
        else if (!carrierOf.try_emplace(target->group, at.group).second)
          problem = "group " + std::to_string(target->group + 1) + " hangs from two bearings";
      }
    });
    // Circles show only in the complete map: if group 1 hangs from group 2 and group 2 from group
    // 1, each bearing passes its own tests.
    if (!problem.empty()) return problem;
    return hangsInACircle(carrierOf) ? "its bearings hang groups from one another in a circle" : Problem{};
  }

  // Each group is walked up from once: a walk stops at a group an earlier walk cleared, so a
  // chain of thousands of hanging groups costs its length, not its square.
  static bool hangsInACircle(const std::unordered_map<std::size_t, std::size_t>& carrierOf) {
    enum class Mark { OnThisWalk, Cleared };
    std::unordered_map<std::size_t, Mark> marks;
    std::vector<std::size_t> walk;
    for (const auto& entry : carrierOf) {
      walk.clear();
      std::size_t at = entry.first;
      for (;;) {
        // Marked on arrival. With 2 hanging from 1 and 1 from 0, a walk from 2 marks 2, 1 and 0
        // and clears them; a later walk from 1 stops at once.
        const auto [mark, added] = marks.try_emplace(at, Mark::OnThisWalk);
        if (!added) {
          if (mark->second == Mark::OnThisWalk) return true;
          break;
        }
        walk.push_back(at);
        const auto up = carrierOf.find(at);
        // A group without a carrier is the root of its tree, so the walk ends well.
        if (up == carrierOf.end()) break;
        at = up->second;
      }
      // Without this, a later walk reaching these groups would take them for its own and report a
      // circle.
      for (std::size_t group : walk) marks[group] = Mark::Cleared;
    }
    return false;
  }

  // A bearing's flatBlock is its carrier, so reading the plan for it would give the carrier's
  // mechanism instead.
  std::optional<ConnectTypes> kindOf(const Identified& object) const {
    if (object.kind == Identified::Kind::Bearing) return ConnectTypes::Bearing;
    return plans_[object.flatBlock].mechanism;
  }

  // Control flows from seat or button to motor or rotator, and from there to a bearing. An empty
  // target equals no kind and is refused, and since no kind feeds itself, no block can be wired to
  // itself.
  static bool mayFeed(ConnectTypes source, std::optional<ConnectTypes> target) {
    const bool toDrive = target == ConnectTypes::Motor || target == ConnectTypes::Rotator;
    switch (source) {
      case ConnectTypes::Seat:
      case ConnectTypes::Button: return toDrive;
      case ConnectTypes::Motor:
      case ConnectTypes::Rotator: return target == ConnectTypes::Bearing;
      case ConnectTypes::Bearing: return false;
    }
    return false;
  }

  Problem checkConfig(const bsInteractBlockData& itr, const BlockPlan& plan, const std::string& at) const {
    // Asked before the text is parsed, so settings on the wrong kind of block are reported as
    // such.
    const auto needs = [&](ConnectTypes kind, const char* name) -> Problem {
      if (plan.mechanism != kind) return at + " has the settings of a " + name + " but is none";
      return {};
    };
    switch (itr.cfgType) {
      case cfgBlockType::None: return {};
      case cfgBlockType::Motor:
        if (Problem p = needs(ConnectTypes::Motor, "motor"); !p.empty()) return p;
        if (!config_text::parseMotor(itr.cfg)) return at + " has motor settings that do not read: " + quoted(itr.cfg);
        return {};
      case cfgBlockType::Rotator:
        if (Problem p = needs(ConnectTypes::Rotator, "rotator"); !p.empty()) return p;
        if (!config_text::parseRotator(itr.cfg))
          return at + " has rotator settings that do not read: " + quoted(itr.cfg);
        return {};
      case cfgBlockType::Seat: {
        if (Problem p = needs(ConnectTypes::Seat, "seat"); !p.empty()) return p;
        bsSeatData seat;
        // Unlike the other parsers, parseSeat returns a value on failure: the reason.
        if (const auto error = config_text::parseSeat(itr.cfg, seat))
          return at + " has seat controls that do not read: " + *error;
        // Controls match wires by position. The rebuild resizes the list to the outputs, so a
        // mismatch would silently drop controls or add default ones.
        if (seat.controls.size() != itr.con.outputsIdx.size())
          return at + " has " + std::to_string(seat.controls.size()) + " seat controls for " +
                 std::to_string(itr.con.outputsIdx.size()) + " wires";
        return {};
      }
    }
    // Reached when cfgType holds a number that matches no enumerator.
    return at + " has an unknown kind of settings (" + std::to_string(static_cast<int>(itr.cfgType)) + ")";
  }

  Problem checkWiring() const {
    // Targets already driven, over the whole file; an id listed twice by one block is refused too.
    std::unordered_set<std::int32_t> fed;
    Problem problem;
    forEachBlock([&](const bsBlockData& block, Where at, std::size_t flat) {
      if (!problem.empty() || !block.itr) return;
      const BlockPlan& plan = plans_[flat];
      problem = checkConfig(*block.itr, plan, at.text());
      for (std::int32_t id : block.itr->con.outputsIdx) {
        // Stops on a problem from checkConfig as well as from the previous wire, so the first one
        // is kept.
        if (!problem.empty()) return;
        const Identified* target = find(id);
        if (!target)
          problem = at.text() + " is wired to " + std::to_string(id) + ", which is nothing of the file";
        else if (!plan.mechanism || !mayFeed(*plan.mechanism, kindOf(*target)))
          problem = at.text() + " is wired to something it cannot drive";
        else if (!fed.insert(id).second)
          problem = at.text() + " is wired to something another block already drives";
      }
    });
    return problem;
  }

  // The group-local cells as a group's Attach will key them.
  Problem checkCells() const {
    Problem problem;
    std::unordered_map<gw::Vec3i, std::size_t> taken;
    // No group has this index, so the first block starts a new group.
    std::size_t currentGroup = SIZE_MAX;
    forEachBlock([&](const bsBlockData& block, Where at, std::size_t flat) {
      if (!problem.empty()) return;
      // Cells are compared within a group only, and groups come one after another, so one map
      // serves them all.
      if (at.group != currentGroup) {
        taken.clear();
        currentGroup = at.group;
      }
      const gw::Quat rotation = gw::Quat::euler(block.pRotation);
      for (const StructurePart& part : plans_[flat].shape->parts) {
        const gw::Vec3 local = block.pPosition + rotation * (part.pos.toVec3() * GlobalConstants::GridStep);
        // Rounding absorbs the small errors of rotation: 2.9998 steps becomes cell 3.
        const gw::Vec3i key = gw::Vec3i::roundFrom(local / GlobalConstants::GridStep);
        const auto [other, added] = taken.try_emplace(key, at.block);
        // Two cells of the same block that round to one key are no overlap.
        if (!added && other->second != at.block) {
          problem = at.text() + " overlaps block " + std::to_string(other->second + 1) + " of its group";
          return;
        }
      }
    });
    return problem;
  }

  const bsContainerData& data_;
  const BuildManager& manager_;
  std::vector<BlockPlan>& plans_;
  // Filled by collectIdentifiers and only read afterwards, so the pointers find returns stay
  // valid.
  std::unordered_map<std::int32_t, Identified> ids_;
};

}  // namespace

// Use `plans` only when the result is empty: after a problem it may be partly filled, or still
// hold what the caller passed in.
std::string checkConstruction(const bsContainerData& data, const BuildManager& manager, std::vector<BlockPlan>& plans) {
  return Checker(data, manager, plans).run();
}
