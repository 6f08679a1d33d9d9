#include "game/building/build_history.h"

#include <algorithm>
#include <utility>

#include "engine/input/virtual_input.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/building/bs_bearing.h"
#include "game/building/bs_connection.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/cell_check.h"
#include "game/building/construction_container.h"
#include "game/building/mutils.h"
#include "game/core/global_constants.h"

namespace {

using Frame = BuildHistory::Pose;

Frame frameOf(const gw::Transform& t) { return {t.position(), t.rotation()}; }

// Undone by compose: compose(to, relative(of, to)) gives `of` again. With no rotation, `of` at
// (12, 0, 0) against `to` at (10, 0, 0) is stored as (2, 0, 0); if `to` has since moved to (0, 5,
// 0), compose yields (2, 5, 0).
Frame relative(const Frame& of, const Frame& to) {
  const gw::Quat inv = to.rotation.inverse();
  return {inv * (of.position - to.position), inv * of.rotation};
}

Frame compose(const Frame& outer, const Frame& inner) {
  return {outer.position + outer.rotation * inner.position, outer.rotation * inner.rotation};
}

bool isBearingObject(const gw::GameObject& object) { return object.compareTag("Bearing"); }

// The part and face of `carrier` that hold the bearing object.
std::optional<std::pair<int, gw::Vec3i>> mountOf(const bs_Structure& carrier, const gw::GameObject& bearing) {
  for (std::size_t i = 0; i < carrier.parts.size(); ++i)
    for (const auto& [dir, object] : carrier.parts[i].connections.link.entries())
      if (object.get() == &bearing) return std::make_pair(static_cast<int>(i), dir);
  return std::nullopt;
}

// The bearings on the group's blocks, with the block each sits on, read from the blocks' link
// maps rather than by a walk of every object below a group that may hold many thousands.
std::vector<std::pair<bs_Structure*, const bs_Bearing*>> bearingsOn(const bs_Group& group) {
  std::vector<std::pair<bs_Structure*, const bs_Bearing*>> bearings;
  std::vector<const bs_Structure*> carriers;  // a block of several cells has several entries
  for (const CellMap::Entry& entry : group.group_parts) {
    bs_Structure* block = entry.block;
    if (!block->carriesBearings() || std::find(carriers.begin(), carriers.end(), block) != carriers.end()) continue;
    carriers.push_back(block);
    for (const StructurePart& part : block->parts)
      for (const auto& [dir, object] : part.connections.link.entries())
        if (const bs_Bearing* bearing = object ? object->getComponent<bs_Bearing>() : nullptr)
          bearings.emplace_back(block, bearing);
  }
  return bearings;
}

// The bearing the group hangs from, found from its hinge, which lives on the group's object.
std::optional<std::pair<bs_Structure*, const bs_Bearing*>> hangerOf(const bs_Group& group) {
  for (const gw::HingeJoint* joint : group.gameObject().getComponents<gw::HingeJoint>()) {
    const gw::Rigidbody* body = joint->connectedBody();
    const auto* carrying = body ? body->gameObject().getComponent<bs_Group>() : nullptr;
    if (!carrying) continue;
    for (const auto& mount : bearingsOn(*carrying))
      if (mount.second->joint.get() == joint) return mount;
  }
  return std::nullopt;
}

bs_Bearing* bearingAt(const bs_Structure& carrier, int part, gw::Vec3i dir) {
  gw::GameObject* object = carrier.GetAttachedBearingGO(part, dir);
  return object ? object->getComponent<bs_Bearing>() : nullptr;
}

}  // namespace

// A live block has one handle, shared by the steps that name it. That is why restore can repoint a
// single handle and have older and newer steps find the new object. A handle whose block is gone
// matches nothing here until then.
BuildHistory::HandleRef BuildHistory::handleOf(bs_Structure& block) {
  for (const HandleRef& h : handles_)
    if (h->block.get() == &block) return h;
  // Handles nobody's step names any more are dropped while looking for room.
  std::erase_if(handles_, [](const HandleRef& h) { return h.use_count() == 1; });
  return handles_.emplace_back(std::make_shared<Handle>(Handle{&block}));
}

void BuildHistory::push(Step step) {
  // A link needs a step to lean on, so the first step on an empty stack is never linked. The
  // request is used up by this one push.
  step.withPrevious = linkNext_ && !done_.empty();
  linkNext_ = false;
  done_.push_back(std::move(step));
  if (done_.size() > kDepth) done_.pop_front();
  // The undone steps were to be replayed on the state before this new step, which no longer
  // exists.
  undone_.clear();
}

void BuildHistory::recordPlacement(bs_Structure& placed, bs_Structure* joinedLoneBlock) {
  if (replaying_ || placed.gameObject().isDestroyPending()) {  // refused by its group
    linkNext_ = false;
    return;
  }
  Step step{Kind::BlockPlaced, handleOf(placed), capture(placed), {}, nullptr, {}};
  if (joinedLoneBlock) step.joinedLoneBlock = handleOf(*joinedLoneBlock);
  push(std::move(step));
}

void BuildHistory::recordRemoval(bs_Structure& removed) {
  if (replaying_) return;
  push({Kind::BlockRemoved, handleOf(removed), capture(removed), {}, nullptr, captureMachine(removed)});
}

void BuildHistory::recordBearingPlacement(bs_Structure& carrier, int part, gw::Vec3i dir) {
  if (replaying_) return;
  push({Kind::BearingPlaced, handleOf(carrier), {}, captureBearing(carrier, part, dir), nullptr, {}});
}

void BuildHistory::recordBearingRemoval(bs_Structure& carrier, int part, gw::Vec3i dir) {
  if (replaying_) return;
  push({Kind::BearingRemoved,
        handleOf(carrier),
        {},
        captureBearing(carrier, part, dir),
        nullptr,
        captureMachine(carrier)});
}

void BuildHistory::recordPaint(bs_Structure& painted, BlockColor before) {
  const auto* paint = painted.gameObject().getComponent<bs_Paint>();
  if (replaying_ || !paint) return;
  Step step{Kind::BlockPainted, handleOf(painted), {}, {}, nullptr, {}};
  step.paint = {before, paint->color()};
  push(std::move(step));
}

void BuildHistory::clear() {
  done_.clear();
  undone_.clear();
  handles_.clear();
}

void BuildHistory::handleInput() {
  const bool undoPressed = gw::VirtualInput::buttonDown("Undo");
  // Redo is tested first because pressing Undo with RedoShift held also counts as an undo press.
  if (gw::VirtualInput::buttonDown("Redo") || (undoPressed && gw::VirtualInput::button("RedoShift"))) {
    redo();
  } else if (undoPressed) {
    undo();
  }
}

// A step linked to the one before it (a mirror image) goes back with it.
bool BuildHistory::undo() {
  if (done_.empty()) return false;
  bool linked = true;
  // With done_ holding A, B and B' linked to B, this takes back B', then B, and stops before A.
  // The empty test covers a linked step whose partner was dropped from the front at the depth
  // limit.
  while (linked && !done_.empty()) {
    Step step = std::move(done_.back());
    done_.pop_back();
    linked = step.withPrevious;
    // A step that could not be applied goes on neither stack, so it is not tried again.
    if (apply(step, false)) undone_.push_back(std::move(step));
  }
  return true;
}

bool BuildHistory::redo() {
  if (undone_.empty()) return false;
  // Undo left B' below B on undone_, so B is redone first and its linked B' follows in the same
  // call.
  do {
    Step step = std::move(undone_.back());
    undone_.pop_back();
    if (apply(step, true)) done_.push_back(std::move(step));
  } while (!undone_.empty() && undone_.back().withPrevious);
  return true;
}

// Forward does the step again, backward takes it back.
bool BuildHistory::apply(Step& step, bool forward) {
  if (step.kind == Kind::BlockPainted) return repaint(step, forward);
  replaying_ = true;
  bool applied = false;
  const bool adds = (step.kind == Kind::BlockPlaced || step.kind == Kind::BearingPlaced) == forward;
  bs_Structure* block = step.block->block.get();
  if (step.kind == Kind::BlockPlaced || step.kind == Kind::BlockRemoved) {
    if (adds) {
      applied = restore(step);
    } else if (block) {
      step.state = capture(*block);
      step.machine = captureMachine(*block);
      takeAway(step, step.kind == Kind::BlockRemoved);
      applied = true;
    }
  } else if (block) {
    if (adds) {
      applied = putBearingBack(step);
    } else if (const Mount& mount = step.bearing.mount; block->ContainsBearing(mount.partId, mount.dir)) {
      step.bearing = captureBearing(*block, mount.partId, mount.dir);
      step.machine = captureMachine(*block);
      block->RemoveBearing(step.bearing.mount.partId, step.bearing.mount.dir);
      applied = true;
    }
  }
  if (!block && !adds) notify("build_undo_gone", "The block of this building step is gone; the step is skipped");
  if (!block && adds && step.kind != Kind::BlockPlaced && step.kind != Kind::BlockRemoved)
    notify("build_undo_gone", "The block that carried this bearing is gone; the step is skipped");
  replaying_ = false;
  return applied;
}

void BuildHistory::notify(const std::string& key, const std::string& logLine) {
  gw::logInfo(logLine);
  notice_ = key;
  // The serial grows even when the key repeats, so two equal notices in a row can be told apart.
  ++noticeSerial_;
}

// ---- capturing ----

BuildHistory::BlockState BuildHistory::capture(bs_Structure& block) {
  BlockState state;
  if (const bsObjectData* record = owner_.getCObj(block.Id)) state.blockTemplate = record->BlockTemplate();
  state.settings = settingsOf(block);
  state.grounded = block.grounded;
  const Frame own = frameOf(block.transform());
  Frame frame;
  if (bs_Group* group = block.group.get()) {
    state.inGroup = true;
    state.container = group->container;
    const Frame groupFrame = frameOf(group->transform());
    state.pose = relative(own, groupFrame);
    // Its neighbours name every piece its removal can leave; one more block names what no
    // neighbour reaches (a lift's deck holds blocks that touch nothing).
    for (const StructurePart& part : block.parts) {
      for (const gw::Vec3i& face : part.connections.asArray()) {
        bs_Structure* neighbour = group->group_parts.find(mutils::partToGroupPoint(block, part.pos + face, *group));
        if (neighbour && neighbour != &block) state.groupmates.push_back(handleOf(*neighbour));
      }
    }
    for (const auto& [key, other] : group->group_parts) {
      if (other != &block) {
        state.groupmates.push_back(handleOf(*other));
        break;
      }
    }
    frame = {};
    if (ConstructionContainer* container = group->container.get()) frame = frameOf(container->transform());
    if (const auto* target = block.gameObject().getComponent<bs_Bearing_target>()) {
      if (const bs_Bearing* bearing = target->hinge_controller.get()) {
        state.hingedOn = wireEndOf(*bearing->gameObject().getComponent<bs_Connection>());
        frame = frameOf(bearing->transform());
      }
    }
    state.groupPose = relative(groupFrame, frame);
  } else {
    state.pose = own;
  }
  for (std::size_t i = 0; i < block.parts.size(); ++i)
    for (const auto& [dir, object] : block.parts[i].connections.link.entries())
      if (object) state.bearings.push_back(captureBearing(block, static_cast<int>(i), dir));
  if (const auto* connection = block.gameObject().getComponent<bs_Connection>())
    state.wiring = captureWiring(*connection);
  return state;
}

BuildHistory::BearingState BuildHistory::captureBearing(bs_Structure& carrier, int part, gw::Vec3i dir) {
  BearingState state;
  state.mount = {.partId = part, .dir = dir};
  const bs_Bearing* bearing = bearingAt(carrier, part, dir);
  if (!bearing) return state;
  state.mount.inverse = bearing->inverse;
  state.loop = bearing->loop;
  state.power = bearing->power;
  state.targetangle = bearing->targetangle;
  if (const bs_Bearing_target* target = bearing->attached.get()) {
    if (auto* hung = target->gameObject().getComponent<bs_Structure>(); hung && hung->group) {
      state.hung = handleOf(*hung);
      state.hungGroupPose = relative(frameOf(hung->group->transform()), frameOf(carrier.transform()));
    }
  }
  if (const auto* connection = bearing->gameObject().getComponent<bs_Connection>())
    state.wiring = captureWiring(*connection);
  return state;
}

// The block's group, relative to the block it hangs from, and every group below it, a group
// listed before those hanging from it. Only these can come apart in a step; the groups above
// were not cut and keep their layout by their own hinges. A placement needs none until it is
// undone, which captures the machine as it is then.
std::vector<BuildHistory::Hang> BuildHistory::captureMachine(const bs_Structure& block) {
  std::vector<Hang> machine;
  bs_Group* group = block.group.get();
  if (!group) return machine;
  std::vector<const bs_Group*> seen;
  std::vector<const bs_Group*> open;
  const auto hang = [&](bs_Structure& carrier, const bs_Bearing& bearing) {
    auto* hung = bearing.attached ? bearing.attached->gameObject().getComponent<bs_Structure>() : nullptr;
    bs_Group* hanging = hung ? hung->group.get() : nullptr;
    if (!bearing.joint || !hanging || std::find(seen.begin(), seen.end(), hanging) != seen.end()) return;
    machine.push_back(
        {handleOf(carrier), handleOf(*hung), relative(frameOf(hanging->transform()), frameOf(carrier.transform()))});
    seen.push_back(hanging);
    open.push_back(hanging);
  };
  if (const auto hanger = hangerOf(*group)) hang(*hanger->first, *hanger->second);
  if (seen.empty()) {
    seen.push_back(group);
    open.push_back(group);
  }
  while (!open.empty()) {
    const bs_Group* carrying = open.back();
    open.pop_back();
    for (const auto& [carrier, bearing] : bearingsOn(*carrying)) hang(*carrier, *bearing);
  }
  return machine;
}

std::shared_ptr<const BlockSettingsRecorder::Kept> BuildHistory::settingsOf(const bs_Structure& block) const {
  const auto* recorder = owner_.gameObject().scene().findService<BlockSettingsRecorder>();
  return recorder ? recorder->capture(block) : nullptr;
}

BuildHistory::Wiring BuildHistory::captureWiring(const bs_Connection& connection) {
  Wiring wiring;
  if (const bs_Connection* input = connection.input.get()) {
    wiring.input = wireEndOf(*input);
    const auto it = std::find_if(input->outputs.begin(), input->outputs.end(),
                                 [&](const gw::Ref<bs_Connection>& output) { return output.get() == &connection; });
    wiring.placeAtInput = static_cast<std::size_t>(it - input->outputs.begin());
    wiring.inputOutputs = input->outputs.size();
    if (const auto* block = input->gameObject().getComponent<bs_Structure>()) wiring.inputSettings = settingsOf(*block);
  }
  for (const auto& output : connection.outputs)
    if (output)
      if (auto end = wireEndOf(*output)) wiring.outputs.push_back(std::move(*end));
  return wiring;
}

std::optional<BuildHistory::WireEnd> BuildHistory::wireEndOf(const bs_Connection& connection) {
  gw::GameObject& object = connection.gameObject();
  if (!isBearingObject(object)) {
    auto* block = object.getComponent<bs_Structure>();
    if (!block) return std::nullopt;
    return WireEnd{handleOf(*block), std::nullopt};
  }
  const gw::Transform* parent = object.transform().parent();
  auto* carrier = parent ? parent->gameObject().getComponent<bs_Structure>() : nullptr;
  if (!carrier) return std::nullopt;
  // A bearing is named by its carrier's handle and its mounting face rather than by its object,
  // since putting one back creates a different object; connectionAt resolves the name again.
  return WireEnd{handleOf(*carrier), mountOf(*carrier, object)};
}

// ---- restoring ----

namespace {

bs_Connection* connectionAt(const bs_Structure* block, const std::optional<std::pair<int, gw::Vec3i>>& bearing) {
  if (!block) return nullptr;
  // An end without a mounting face means the block's own connection. The result is null when the
  // block, the bearing or its connection is gone, and the wire is then left out.
  if (!bearing) return block->gameObject().getComponent<bs_Connection>();
  gw::GameObject* object = block->GetAttachedBearingGO(bearing->first, bearing->second);
  return object ? object->getComponent<bs_Connection>() : nullptr;
}

// Whether `hung` hangs from a bearing mounted on `carrier`.
bool hangsFrom(const bs_Structure& hung, const bs_Structure& carrier) {
  const auto* target = hung.gameObject().getComponent<bs_Bearing_target>();
  const bs_Bearing* bearing = target ? target->hinge_controller.get() : nullptr;
  return bearing && bearing->transform().parent() == &carrier.transform();
}

void stop(bs_Group& group) {
  if (gw::Rigidbody* body = group._rb.get()) {
    body->setVelocity({});
    body->setAngularVelocity({});
  }
}

}  // namespace

// Where the groups of a machine go when it is laid out as a step captured it: each group
// relative to the block it hangs from, from the top down. Worked out before anything moves, so
// that the cells of a block coming back are checked where the block will be. The pieces a
// removal left take the frame of the one they rejoin; a null group stands for the group the
// block coming back starts.
class BuildHistory::Layout {
 public:
  // The block coming back, if any.
  struct Returning {
    HandleRef block;
    Frame pose;          // in its group
    Frame newGroup;      // the group it starts, unless the layout places it
    bool hangs = false;  // it comes back on the bearing it hung from
  };

  // `pieces` rejoin `main`; the bearings of `bearingsReturn` come back with what hung on them.
  Layout(std::vector<bs_Group*> pieces, bs_Group* main, Returning returning, HandleRef bearingsReturn)
      : pieces_(std::move(pieces)),
        main_(main),
        returning_(std::move(returning)),
        bearingsReturn_(std::move(bearingsReturn)) {}

  void plan(const std::vector<Hang>& machine) {
    for (const Hang& hang : machine) {
      const std::optional<Place> carrier = placeOf(hang.carrier);
      const std::optional<Place> hung = placeOf(hang.hung);
      if (carrier && hung && carrier->group != hung->group && hangsAgain(hang))
        place(hung->group, compose(carrier->frame, hang.pose));
    }
  }

  const std::vector<bs_Group*>& pieces() const { return pieces_; }
  Frame groupFrame(const bs_Group* group) const {
    for (const auto& [placed, frame] : frames_)
      if (placed == group) return frame;
    return group ? frameOf(group->transform()) : returning_.newGroup;
  }
  Frame returningFrame() const { return compose(groupFrame(main_), returning_.pose); }

  // What moves out of the way of the block coming back.
  std::vector<const bs_Group*> moving() const {
    std::vector<const bs_Group*> groups(pieces_.begin(), pieces_.end());
    for (const auto& [group, frame] : frames_)
      if (group) groups.push_back(group);
    return groups;
  }

  // What fell apart comes back at rest, as it hung.
  void apply() const {
    for (const auto& [group, frame] : frames_) {
      if (!group) continue;
      group->transform().setPositionAndRotation(frame.position, frame.rotation);
      stop(*group);
    }
    if (main_) stop(*main_);
  }

 private:
  struct Place {
    bs_Group* group;
    Frame frame;  // of the block
  };

  std::optional<Place> placeOf(const HandleRef& handle) const {
    if (handle == returning_.block) return Place{main_, returningFrame()};
    const bs_Structure* block = handle->block.get();
    bs_Group* group = block ? block->group.get() : nullptr;
    if (!group || group->gameObject().isDestroyPending()) return std::nullopt;
    bs_Group* into = std::find(pieces_.begin(), pieces_.end(), group) != pieces_.end() ? main_ : group;
    const Frame inGroup = relative(frameOf(block->transform()), frameOf(group->transform()));
    return Place{into, compose(groupFrame(into), inGroup)};
  }

  // A group that hangs from something else by now, or from nothing, stays where it is.
  bool hangsAgain(const Hang& hang) const {
    if (hang.hung == returning_.block) return returning_.hangs;
    if (hang.carrier == bearingsReturn_) return true;
    return hangsFrom(*hang.hung->block, *hang.carrier->block);
  }

  void place(bs_Group* group, Frame frame) {
    for (auto& [placed, at] : frames_) {
      if (placed == group) {
        at = frame;
        return;
      }
    }
    frames_.emplace_back(group, frame);
  }

  std::vector<bs_Group*> pieces_;
  bs_Group* main_;
  Returning returning_;
  HandleRef bearingsReturn_;
  std::vector<std::pair<bs_Group*, Frame>> frames_;
};

std::vector<bs_Group*> BuildHistory::groupsOf(const std::vector<HandleRef>& blocks) {
  std::vector<bs_Group*> groups;
  for (const HandleRef& h : blocks) {
    const bs_Structure* block = h->block.get();
    bs_Group* group = block ? block->group.get() : nullptr;
    if (group && !group->gameObject().isDestroyPending() &&
        std::find(groups.begin(), groups.end(), group) == groups.end())
      groups.push_back(group);
  }
  return groups;
}

// Its cells free in the grid it rejoins, and nothing solid where it will stand apart from what
// the layout moves (a piece of its own machine may have fallen there).
bool BuildHistory::cellsFree(const BlockState& state, Frame pose, const Layout& layout) {
  const auto* shape = state.blockTemplate->prototype().getComponent<bs_Structure>();
  if (!shape) return false;
  if (state.inGroup) {
    for (const StructurePart& part : shape->parts) {
      const gw::Vec3 cell = state.pose.position + state.pose.rotation * (part.pos.toVec3() * GlobalConstants::GridStep);
      const gw::Vec3i key = gw::Vec3i::roundFrom(cell / GlobalConstants::GridStep);
      for (const bs_Group* piece : layout.pieces())
        if (piece->group_parts.contains(key)) return false;
    }
  }
  return cellsFreeAt(*shape, pose.position, pose.rotation, nullptr, {}, layout.moving());
}

// The pieces a removal left go back into the container's root, or else into one that stayed
// where it stood (frozen on a lift) rather than one that fell off, or else the largest; laid out
// as they were before they fell apart.
bs_Group* BuildHistory::mainPiece(const std::vector<bs_Group*>& groups) {
  return *std::max_element(groups.begin(), groups.end(), [](const bs_Group* a, const bs_Group* b) {
    const bool aRoot = a->container && a->container->root.get() == a;
    const bool bRoot = b->container && b->container->root.get() == b;
    if (aRoot != bRoot) return bRoot;
    if (a->_rb->isKinematic() != b->_rb->isKinematic()) return b->_rb->isKinematic();
    return a->group_parts.size() < b->group_parts.size();
  });
}

// A removal on a lift lets what hung from the pieces fall free; back on a frozen group that
// stands in its container, it is frozen there again, as it was.
void BuildHistory::refreeze(bs_Group& group) {
  ConstructionContainer* container = group.container.get();
  if (container && group._rb->isKinematic() && group.transform().parent() == &container->transform())
    group.PhysStatusRecursively(true, &container->transform());
}

bool BuildHistory::rejoin(bs_Group& main, const std::vector<bs_Group*>& groups) {
  // Checked in full before the first move, so a clash with the main piece returns false with
  // nothing changed. Keys can be compared directly because the pieces keep theirs when they are
  // laid at the main piece's pose.
  for (const bs_Group* piece : groups) {
    if (piece == &main) continue;
    for (const auto& [key, block] : piece->group_parts)
      if (main.group_parts.contains(key)) return false;
  }
  const Frame at = frameOf(main.transform());
  for (bs_Group* piece : groups) {
    if (piece == &main) continue;
    // Transfer carries keys over unchanged, which is right only when both groups stand at the same
    // pose.
    piece->transform().setPositionAndRotation(at.position, at.rotation);
    // Last child first: each leaves the end of the piece's child list, which keeps this linear.
    std::vector<bs_Structure*> moving;
    // Listed before the first transfer, since each transfer reparents a block and so alters the
    // child list being read. The piece's object is destroyed by the transfer that takes its last
    // cell.
    moving.reserve(piece->group_parts.size());
    for (gw::Transform* child : piece->transform().children())
      if (auto* block = child->gameObject().getComponent<bs_Structure>(); block && block->group.get() == piece)
        moving.push_back(block);
    for (auto block = moving.rbegin(); block != moving.rend(); ++block) piece->Transfer(**block, main);
  }
  // Transfer leaves the physics alone, so mass and body are brought up to date once here. The
  // kinematic state is set first because ResetPhysics refreshes the body only when it is not
  // kinematic.
  if (main.Grounded()) main._rb->setKinematic(true);
  main.ResetPhysics();
  return true;
}

bool BuildHistory::restore(Step& step) {
  BlockState& state = step.state;
  if (!state.blockTemplate) {
    notify("build_undo_gone", "The block of this building step is no longer in the catalogue; the step is skipped");
    return false;
  }
  std::vector<bs_Group*> pieces = groupsOf(state.groupmates);
  bs_Bearing* hinge = nullptr;
  if (state.hingedOn)
    if (bs_Structure* carrier = state.hingedOn->block->block.get(); carrier && state.hingedOn->bearing)
      hinge = bearingAt(*carrier, state.hingedOn->bearing->first, state.hingedOn->bearing->second);

  bs_Group* group = pieces.empty() ? nullptr : mainPiece(pieces);
  // Built against a standalone block: it becomes a group again, as it did the first time.
  if (bs_Structure* lone = step.joinedLoneBlock ? step.joinedLoneBlock->block.get() : nullptr; !group && lone) {
    group = lone->group ? lone->group.get() : &owner_.groupOf(*lone);
    pieces.push_back(group);
  }
  Frame frame;
  if (group) {
    frame = frameOf(group->transform());
  } else if (hinge) {
    frame = frameOf(hinge->transform());
  } else if (ConstructionContainer* container = state.container.get()) {
    frame = frameOf(container->transform());
  } else if (state.inGroup && (state.hingedOn || !state.groupmates.empty())) {
    notify("build_undo_gone", "What this block was built on is gone; the step is skipped");
    return false;
  }
  Layout layout(pieces, group, {step.block, state.pose, compose(frame, state.groupPose), hinge != nullptr}, step.block);
  layout.plan(step.machine);
  const Frame groupFrame = layout.groupFrame(group);
  const Frame pose = state.inGroup ? layout.returningFrame() : state.pose;
  if (!cellsFree(state, pose, layout)) {
    notify("build_undo_occupied", "Undo: the cell of the block is occupied now; the step is skipped");
    return false;
  }
  if (group && !rejoin(*group, pieces)) {
    notify("build_undo_occupied",
           "Undo: the pieces cannot join again, their cells are occupied now; the step is skipped");
    return false;
  }
  layout.apply();
  gw::GameObject* object = gw::instantiate(*state.blockTemplate, pose.position, pose.rotation);
  auto* block = object->getComponent<bs_Structure>();
  block->grounded = state.grounded;
  if (!group && state.inGroup) {
    group = owner_.createGroup(BuildManager::RndId(), groupFrame.position, groupFrame.rotation);
    if (state.container && !hinge) {
      group->_rb->setKinematic(true);
      group->Attach(*block, true);
      state.container->cAdd(*group);
    } else {
      group->Attach(*block, true);
    }
  } else if (group) {
    group->Attach(*block, true);
  }
  step.block->block = block;
  if (hinge && !hinge->attached) hinge->Attach(*block);
  for (const BearingState& bearing : state.bearings) restoreBearing(*block, bearing);
  if (auto* connection = object->getComponent<bs_Connection>()) restoreWiring(*connection, state.wiring);
  if (state.settings) state.settings->applyTo(*object);
  if (group) {
    BuildManager::broadcastGroupChanged(*group);
    refreeze(*group);
  }
  return true;
}

// Painting makes no history of its own, so the replay needs no guard.
bool BuildHistory::repaint(const Step& step, bool forward) {
  bs_Structure* block = step.block->block.get();
  auto* paint = block ? block->gameObject().getComponent<bs_Paint>() : nullptr;
  if (!paint) {
    notify("paint_undo_gone", "The block of this painting step is gone; the step is skipped");
    return false;
  }
  paint->Paint(forward ? step.paint.after : step.paint.before);
  return true;
}

bool BuildHistory::putBearingBack(Step& step) {
  bs_Structure& carrier = *step.block->block;
  const Mount& mount = step.bearing.mount;
  if (carrier.ContainsBearing(mount.partId, mount.dir)) {
    notify("build_undo_occupied", "Undo: that face carries a bearing now; the step is skipped");
    return false;
  }
  Layout layout({}, nullptr, {}, step.block);
  layout.plan(step.machine);
  layout.apply();
  restoreBearing(carrier, step.bearing);
  return carrier.ContainsBearing(mount.partId, mount.dir);
}

void BuildHistory::restoreBearing(bs_Structure& carrier, const BearingState& state) {
  const Mount& mount = state.mount;
  gw::GameObject* object = carrier.AttachBearing(mount.partId, mount.dir);
  auto* bearing = object ? object->getComponent<bs_Bearing>() : nullptr;
  if (!bearing) return;
  bearing->SetInverse(mount.inverse);
  bearing->loop = state.loop;
  bearing->power = state.power;
  bearing->targetangle = state.targetangle;
  if (bs_Structure* hung = state.hung ? state.hung->block.get() : nullptr; hung && hung->group) {
    const Frame at = compose(frameOf(carrier.transform()), state.hungGroupPose);
    hung->group->transform().setPositionAndRotation(at.position, at.rotation);
    bearing->Attach(*hung);
  }
  restoreWiring(bs_Bearing::EstablishConnection(*object), state.wiring);
}

void BuildHistory::restoreWiring(bs_Connection& connection, const Wiring& wiring) {
  if (wiring.input && !connection.input)
    if (bs_Connection* input = connectionAt(wiring.input->block->block.get(), wiring.input->bearing)) {
      input->Connect(connection);
      // Only onto the outputs it was taken from: settings of another wiring would misplace them.
      if (wiring.inputSettings && input->outputs.size() == wiring.inputOutputs &&
          input->placeOutput(connection, wiring.placeAtInput))
        wiring.inputSettings->applyTo(input->gameObject());
    }
  for (const WireEnd& end : wiring.outputs)
    if (bs_Connection* output = connectionAt(end.block->block.get(), end.bearing); output && !output->input)
      connection.Connect(*output);
}

// ---- taking away ----

// A removal the player made is made again the same way, split and all; a placement is taken
// back exactly, leaving its group as it was before.
void BuildHistory::takeAway(Step& step, bool split) {
  // The handle must name a live block; apply calls this only after checking that.
  bs_Structure& block = *step.block->block;
  if (split) {
    owner_.removeBlock(block);
    return;
  }
  bs_Group* group = block.group.get();
  // Leaves the map before the object is destroyed, so the group's mass and body are reset without
  // waiting for the destruction.
  if (group) group->Remove(block, true);  // the last block takes its group along
  BuildManager::destroyBlock(block);
  bs_Structure* lone = step.joinedLoneBlock ? step.joinedLoneBlock->block.get() : nullptr;
  if (!lone || lone->group.get() != group || !group || group->group_parts.size() != 1) return;
  // It stood alone before: it leaves the group it had to join, which goes.
  lone->transform().setParent(nullptr, true);
  lone->group = nullptr;
  // By now the lone block is no longer a child of this object, so it stays when the group goes.
  gw::destroy(&group->gameObject());
}
