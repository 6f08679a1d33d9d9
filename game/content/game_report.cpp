/*
 * Walks the active objects of the active and persistent scenes and turns what it finds into nested
 * JSON. Each section function gathers its own data and keeps nothing between calls, so a section
 * can be asked for alone. Sections point at groups by the key from groupKey(), which ties
 * machines, bearings, seats and held constructions to the entries under "groups". Floats pass
 * through readable(), and cells are sorted before they are written. A value that can't be read,
 * such as the velocity of a group without a body, is written as null and its key stays.
 */
#include "game/content/game_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/ui_system.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/bs_group.h"
#include "game/building/bs_paint.h"
#include "game/building/bs_preview.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/construction_container.h"
#include "game/building/mutils.h"
#include "game/building/qm_selection.h"
#include "game/core/mode_controller.h"
#include "game/guide/guide_progress.h"
#include "game/guide/ui_guide.h"
#include "game/mechanisms/bs_seat.h"
#include "game/persistence/save_files.h"
#include "game/persistence/save_load.h"
#include "game/tools/paint_tool.h"

using gw::JsonDocument;

namespace {

// The double nearest the float's shortest text: 0.1f reads 0.1 in the report, and back as 0.1f.
double readable(float value) {
  // A plain cast to double would turn 0.1f into 0.10000000149011612. Going through to_chars gives
  // the shortest digits that still name the same float, and 32 characters hold any float in that
  // form. Neither call depends on the locale.
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  double out = 0;
  std::from_chars(text, end, out);
  return out;
}

JsonDocument vec(gw::Vec3 v) { return JsonDocument::array({readable(v.x), readable(v.y), readable(v.z)}); }
JsonDocument cell(gw::Vec3i c) { return JsonDocument::array({c.x, c.y, c.z}); }

// Degrees read back in [0, 360) as the signed angle a player thinks in: 350 is -10.
float signedDegrees(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

std::vector<gw::GameObject*> liveRoots() {
  std::vector<gw::GameObject*> roots;
  // Without a current World the list is empty, so every search built on it finds nothing instead
  // of failing.
  gw::World* world = gw::World::tryCurrent();
  if (!world) return roots;
  // Active scene first, persistent scene second: a search that stops at its first match prefers
  // the active scene.
  for (gw::Scene* scene : {&world->activeScene(), &world->persistentScene()})
    roots.insert(roots.end(), scene->rootObjects().begin(), scene->rootObjects().end());
  return roots;
}

// Enabled components on active objects of the live scenes, in hierarchy order.
template <class T>
std::vector<T*> activeComponents() {
  // The list holds raw pointers into the scene, so it is good only while those objects live; the
  // callers use it at once and don't keep it.
  std::vector<T*> found;
  for (gw::GameObject* root : liveRoots())
    for (T* component : root->getComponentsInChildren<T>())
      if (component->isActiveAndEnabled()) found.push_back(component);
  return found;
}

// Depth first, an object before its children. An inactive object ends the search of its whole
// branch, since nothing below it can be active in the hierarchy.
const gw::GameObject* firstTaggedBelow(const gw::GameObject& object, std::string_view tag) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.compareTag(tag)) return &object;
  for (const gw::Transform* child : object.transform().children())
    if (const gw::GameObject* found = firstTaggedBelow(child->gameObject(), tag)) return found;
  return nullptr;
}

const gw::GameObject* firstTagged(std::string_view tag) {
  for (const gw::GameObject* root : liveRoots())
    if (const gw::GameObject* found = firstTaggedBelow(*root, tag)) return found;
  return nullptr;
}

// The record a slot's item points at in the scene's build manager, whose catalogues the slots
// index; null when there is no build manager or the index is outside its catalogue.
template <class Record>
JsonDocument recordName(const std::vector<Record>& records, std::int16_t index) {
  // The negative test comes first because the cast to size_t below would turn -1 into a huge
  // offset. With 5 records, indices 0 to 4 give a name; -1 and 5 give null.
  if (index < 0 || index >= static_cast<int>(records.size())) return nullptr;
  return records[static_cast<std::size_t>(index)].name();
}

// The item's type picks the catalogue, so index 3 means one record for a Block and another for a
// Tool. An Empty item has no record, whatever its index says.
JsonDocument slotRecordName(const QMBItem& item) {
  const BuildManager* manager = BuildManager::instance().get();
  if (!manager) return nullptr;
  if (item.type == QMBItem::qmbTypes::Block) return recordName(manager->cObjects, item.index);
  if (item.type == QMBItem::qmbTypes::Tool) return recordName(manager->cTools, item.index);
  return nullptr;
}

const char* typeName(QMBItem::qmbTypes type) {
  switch (type) {
    case QMBItem::qmbTypes::Tool: return "Tool";
    case QMBItem::qmbTypes::Block: return "Block";
    case QMBItem::qmbTypes::Empty: return "Empty";
  }
  // Reached only by a value outside the enum; leaving out a default case lets the compiler warn
  // when a new type has no name here.
  return "Empty";
}

JsonDocument slot(const std::shared_ptr<QMBItem>& item) {
  // A slot with no item has the same three keys as a filled one, so a reader needs no special
  // case. An item of type Empty differs only in that it still reports its own index.
  if (!item) return {{"type", "Empty"}, {"index", nullptr}, {"record", nullptr}};
  return {{"type", typeName(item->type)}, {"index", item->index}, {"record", slotRecordName(*item)}};
}

// Cells in a fixed order, so two reports of one state read the same.
JsonDocument sortedCells(const bs_Group& group) {
  // The cells are copied out because the order comes from the sort, not from the map: by x, then
  // y, then z, so (0, 5, 0) stands before (1, 0, 0).
  std::vector<gw::Vec3i> cells;
  for (const auto& [key, part] : group.group_parts) cells.push_back(key);
  std::sort(cells.begin(), cells.end(),
            [](gw::Vec3i a, gw::Vec3i b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
  JsonDocument out = JsonDocument::array();
  for (gw::Vec3i c : cells) out.push_back(cell(c));
  return out;
}

// A set, not a list searched per cell: a report of a save-sized group (25,000 blocks) stays fast.
std::size_t blockCount(const bs_Group& group) {
  // The map has one entry per cell, and a block filling several cells is the value of each of
  // them. The set counts it once: a block over 4 cells beside a block over 1 gives 2, not 5.
  std::unordered_set<const bs_Structure*> blocks;
  for (const auto& [key, part] : group.group_parts) blocks.insert(part);
  return blocks.size();
}

// Groups are told apart by their object's instance id: names repeat (a load names every group
// "Group") and so does the saved `ID`.
JsonDocument groupKey(const bs_Group& group) { return group.gameObject().instanceId(); }

// Both branches are wrapped in JsonDocument because the two sides of a conditional need a common
// type; the same is done wherever a value may be null.
JsonDocument colorOf(const bs_Structure& block) {
  const auto* paint = block.gameObject().getComponent<bs_Paint>();
  return paint ? JsonDocument(paint->color().hex()) : JsonDocument(nullptr);
}

// Each block of the group by the cell of its pivot, in the order of the cells.
JsonDocument blockColors(const bs_Group& group) {
  // Goes through the group's direct children, not its cell map, so that each block comes up once.
  // A child counts only if it is a block that names this very group as its own.
  std::vector<std::pair<gw::Vec3i, const bs_Structure*>> blocks;
  for (const gw::Transform* child : group.transform().children())
    if (const auto* block = child->gameObject().getComponent<bs_Structure>(); block && block->group.get() == &group)
      blocks.emplace_back(mutils::partToGroupPoint(*block, {}, group), block);
  std::sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.x, a.first.y, a.first.z) < std::tie(b.first.x, b.first.y, b.first.z);
  });
  JsonDocument out = JsonDocument::array();
  for (const auto& [key, block] : blocks)
    out.push_back({{"cell", cell(key)}, {"Id", block->Id}, {"color", colorOf(*block)}});
  return out;
}

JsonDocument groupEntry(const bs_Group& group) {
  // A group may have no body; velocity and kinematic are then null, while the position and the
  // directions come from the transform and are there either way.
  const gw::Rigidbody* body = group._rb.get();
  return {{"key", groupKey(group)},
          {"name", group.gameObject().name()},
          {"id", group.ID},
          {"blocks", blockCount(group)},
          {"cells", sortedCells(group)},
          {"colors", blockColors(group)},
          {"position", vec(group.transform().position())},
          {"yaw", readable(group.transform().eulerAngles().y)},
          {"up", vec(group.transform().up())},
          {"velocity", body ? vec(body->velocity()) : JsonDocument(nullptr)},
          {"grounded", group.Grounded()},
          {"kinematic", body ? JsonDocument(body->isKinematic()) : JsonDocument(nullptr)}};
}

JsonDocument groupReference(const bs_Group* group) { return group ? groupKey(*group) : JsonDocument(nullptr); }

const char* modeName(bs_Bearing::Mode mode) {
  switch (mode) {
    case bs_Bearing::Mode::Free: return "free";
    case bs_Bearing::Mode::MotorDriven: return "motor";
    case bs_Bearing::Mode::RotatorDriven: return "rotator";
  }
  // As in typeName(), only a value outside the enum gets here.
  return "free";
}

// The turn rate the hinge's motor drives toward, 0 while it is off: 0 with wheels still turning
// is a coasting wheel.
JsonDocument driveSpeed(const gw::HingeJoint* joint) {
  // Three answers to tell apart: null when there is no hinge, 0 when the motor is off, and
  // otherwise the motor's target. It is the speed asked for, not the one the wheel has reached.
  if (!joint) return nullptr;
  return joint->useMotor() ? readable(joint->motor().targetVelocity) : 0.0;
}

JsonDocument bearingEntry(const bs_Bearing& bearing) {
  // Joint and attached part can each be missing. Without a joint, angle and driveSpeed are null;
  // without an attached part, attachedGroup is. Power, mode, target angle and inverse belong to
  // the bearing itself and are given regardless.
  const gw::HingeJoint* joint = bearing.joint.get();
  const bs_Bearing_target* attached = bearing.attached.get();
  return {{"name", bearing.gameObject().name()},
          {"group", groupReference(bearing.group())},
          {"attachedGroup", groupReference(attached ? attached->group() : nullptr)},
          {"angle", joint ? JsonDocument(readable(joint->angle())) : JsonDocument(nullptr)},
          {"mode", modeName(bearing.mode())},
          {"power", readable(bearing.power)},
          {"driveSpeed", driveSpeed(joint)},
          {"targetAngle", readable(bearing.targetangle)},
          {"inverse", bearing.inverse}};
}

// The blocks a seat drives, by name, in output order: control i drives output i.
JsonDocument seatEntry(const bs_Seat& seat) {
  const bs_Structure* block = seat.gameObject().getComponent<bs_Structure>();
  // An empty output is written as null and not skipped, because the place in the list is the
  // output's number: with output 1 empty, the block on output 2 must still stand third.
  JsonDocument outputs = JsonDocument::array();
  if (const bs_Connection* connection = seat.connect.get())
    for (const gw::Ref<bs_Connection>& output : connection->outputs)
      outputs.push_back(output ? JsonDocument(output->gameObject().name()) : JsonDocument(nullptr));
  return {{"name", seat.gameObject().name()},
          {"group", groupReference(block ? block->group.get() : nullptr)},
          {"outputs", std::move(outputs)}};
}

// The group the others of a construction hang from, by bearings: the one that hangs from none.
bs_Group& rootOf(bs_Group& group) {
  // When the search finds no root, the group stands in for it, so a machine entry has a root to
  // name and place.
  bs_Group* root = group.findRoot();
  return root ? *root : group;
}

// Groups hinged together, each once, named after their root and placed where it stands.
JsonDocument machineEntries(const std::vector<bs_Group*>& groups) {
  JsonDocument machines = JsonDocument::array();
  // Holds the members of all machines written so far. With A and B hinged together and C alone,
  // A's turn lists A and B, B's turn is skipped, and C makes a second machine.
  std::vector<const bs_Group*> seen;
  for (bs_Group* group : groups) {
    if (std::find(seen.begin(), seen.end(), group) != seen.end()) continue;
    JsonDocument members = JsonDocument::array();
    for (const bs_Group* member : group->allRefs()) {
      seen.push_back(member);
      members.push_back(groupKey(*member));
    }
    // The root is looked up from whichever member came first in the list, so the machine's
    // position and yaw don't depend on which one that was.
    const bs_Group& root = rootOf(*group);
    machines.push_back({{"root", groupKey(root)},
                        {"groups", std::move(members)},
                        {"position", vec(root.transform().position())},
                        {"yaw", readable(root.transform().eulerAngles().y)}});
  }
  return machines;
}

// A placed block standing on its own: on the ground before a second block joins it.
JsonDocument loneBlockEntry(const bs_Structure& block) {
  return {{"name", block.gameObject().name()},
          {"Id", block.Id},
          {"position", vec(block.transform().position())},
          {"grounded", block.grounded},
          {"color", colorOf(block)}};
}

// Not the preview of what is held in hand.
bool isPlaced(const gw::Component& part) { return !part.gameObject().getComponentInParent<bs_preview>(); }

// A block in a group is left out because its group's entry already covers it. The tag test keeps
// bearings out of the lone blocks, and isPlaced() drops the block shown in hand.
bool isLonePlacedBlock(const bs_Structure& block) {
  return !block.group && !block.gameObject().compareTag("Bearing") && isPlaced(block);
}

// What the save store holds picked up, frozen for saving; null when nothing is.
JsonDocument heldConstruction() {
  // The container is read only after both checks pass: there is a store, and it says it holds a
  // construction.
  const SaveLoad* store = SaveLoad::instence().get();
  if (!store || !store->holdsConstruction()) return nullptr;
  JsonDocument groups = JsonDocument::array();
  // Adds up the blocks of all the groups held, so two hinged groups of 10 and 4 blocks report 14.
  std::size_t blocks = 0;
  for (const bs_Group* group : store->CC->groupsInContainer()) {
    groups.push_back(groupKey(*group));
    blocks += blockCount(*group);
  }
  return {{"position", vec(store->CC->transform().position())}, {"groups", std::move(groups)}, {"blocks", blocks}};
}

}  // namespace

JsonDocument reportMode() {
  switch (ModeController::mode()) {
    case PlayerMode::Normal: return "Normal";
    case PlayerMode::inSeat: return "inSeat";
    case PlayerMode::BuildTool: return "BuildTool";
    case PlayerMode::ConnectTool: return "ConnectTool";
    case PlayerMode::LiftPlace: return "LiftPlace";
    case PlayerMode::PaintTool: return "PaintTool";
  }
  // A mode with no case above is written as its number, so the report shows that it is unknown and
  // doesn't pass it off as another mode.
  return static_cast<int>(ModeController::mode());
}

JsonDocument reportPlayer() {
  // Takes the first active object with the tag; an inactive player counts as none, and the section
  // is null.
  const gw::GameObject* player = firstTagged("Player");
  if (!player) return nullptr;
  const gw::Transform& t = player->transform();
  return {{"name", player->name()}, {"position", vec(t.position())}, {"yaw", readable(t.eulerAngles().y)}};
}

JsonDocument reportCamera() {
  const gw::Camera* camera = gw::Camera::main();
  if (!camera) return nullptr;
  const gw::Transform& t = camera->transform();
  return {{"position", vec(t.position())},
          {"forward", vec(t.forward())},
          {"pitch", readable(signedDegrees(t.eulerAngles().x))}};
}

JsonDocument reportQuickBar() {
  JsonDocument slots = JsonDocument::array();
  for (const std::shared_ptr<QMBItem>& item : QMSelection::items()) slots.push_back(slot(item));
  return {
      {"selectedSlot", QMSelection::selectedSlot()}, {"slots", std::move(slots)}, {"brush", PaintTool::brush().hex()}};
}

JsonDocument reportConstructions() {
  // Each list is filled by its own walk of the scenes, and isPlaced() keeps bearings and seats of
  // the preview out just as it does lone blocks.
  JsonDocument groups = JsonDocument::array(), blocks = JsonDocument::array(), bearings = JsonDocument::array(),
               seats = JsonDocument::array();
  // Gathered once and used for both "groups" and "machines", so both sections are built from the
  // same set of groups.
  const std::vector<bs_Group*> liveGroups = activeComponents<bs_Group>();
  for (const bs_Group* group : liveGroups) groups.push_back(groupEntry(*group));
  for (const bs_Structure* block : activeComponents<bs_Structure>())
    if (isLonePlacedBlock(*block)) blocks.push_back(loneBlockEntry(*block));
  for (const bs_Bearing* bearing : activeComponents<bs_Bearing>())
    if (isPlaced(*bearing)) bearings.push_back(bearingEntry(*bearing));
  for (const bs_Seat* seat : activeComponents<bs_Seat>())
    if (isPlaced(*seat)) seats.push_back(seatEntry(*seat));
  return {{"machines", machineEntries(liveGroups)},
          {"groups", std::move(groups)},
          {"blocks", std::move(blocks)},
          {"bearings", std::move(bearings)},
          {"seats", std::move(seats)}};
}

JsonDocument reportSaves() {
  // Names come without their extension, so ".json" is put back to form the path whose backup is
  // looked for.
  JsonDocument files = JsonDocument::array();
  for (const std::string& name : save_files::namesInFolder())
    files.push_back({{"name", name}, {"backup", save_files::hasBackup(save_files::folder() / (name + ".json"))}});
  return {{"folder", save_files::folder().string()}, {"files", std::move(files)}, {"held", heldConstruction()}};
}

JsonDocument reportGuide() {
  // Stays null unless an active guide has a step. Should several have one, the last in hierarchy
  // order is reported.
  JsonDocument step = nullptr;
  for (const uiGuide* guide : activeComponents<uiGuide>())
    if (guide->step()) step = std::string(guideStepName(*guide->step()));
  return {{"step", std::move(step)}, {"done", GuideProgress::done()}};
}

// The open windows by name, the live one last, and whether the game stands still.
JsonDocument reportInterface() {
  JsonDocument windows = JsonDocument::array();
  // Without a UI system the list is empty, not null.
  if (const gw::UiSystem* ui = gw::UiSystem::find())
    for (const gw::ModalWindow* window : ui->openWindows()) windows.push_back(window->gameObject().name());
  // Only a time scale of exactly 0 counts as paused; slow motion at 0.1 does not.
  return {{"windows", std::move(windows)}, {"paused", gw::Time::timeScale() == 0}};
}

// Every section is read anew at each call, one after the other.
JsonDocument gameReport() {
  return {{"mode", reportMode()},     {"interface", reportInterface()}, {"player", reportPlayer()},
          {"camera", reportCamera()}, {"quickBar", reportQuickBar()},   {"constructions", reportConstructions()},
          {"saves", reportSaves()},   {"guide", reportGuide()}};
}
