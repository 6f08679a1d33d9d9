/*
 * Links the control connections of mechanism blocks, passes drive values along those links and
 * shows each link as a wire while the connect tool is active. A link is held at both ends, as the
 * receiver's input and as an entry in the source's ordered outputs, and Connect and Disconnect
 * change the two together and message both objects. Picking goes through TryConnect, which settles
 * direction and occupancy before either is called. Wires follow by polling: each fixed step
 * compares the mode and the input with the wire that exists, so linking code never touches them.
 */
#include "game/building/bs_connection.h"

#include <algorithm>
#include <utility>

#include "engine/platform/resources.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/global_constants.h"
#include "game/core/mode_controller.h"

namespace {

constexpr int kNodeChild = 1;
constexpr float kWirePixels = 3;

bool inConnectTool() { return ModeController::mode() == PlayerMode::ConnectTool; }

}  // namespace

void bs_Connection::awake() {
  // Without a child 1 the node stays null, and the connection still links and passes values but
  // gets no wire.
  if (gw::Transform* child = transform().getChild(kNodeChild)) node = &child->gameObject();
}

bool bs_Connection::containsType(ConnectTypes target, const std::vector<ConnectTypes>& array) {
  return std::find(array.begin(), array.end(), target) != array.end();
}

int bs_Connection::outputIndex(const bs_Connection& b) const {
  for (std::size_t i = 0; i < outputs.size(); ++i)
    if (outputs[i].get() == &b) return static_cast<int>(i);
  return -1;
}

// The index is the final position, counted after the output has been taken out: with outputs A, B,
// C, moving A to 2 leaves B, C, then inserts at 2 for B, C, A.
bool bs_Connection::placeOutput(const bs_Connection& b, std::size_t index) {
  const int at = outputIndex(b);
  if (at < 0 || index >= outputs.size()) return false;
  gw::Ref<bs_Connection> moved = outputs[static_cast<std::size_t>(at)];
  outputs.erase(outputs.begin() + at);
  outputs.insert(outputs.begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
  return true;
}

// On a connection that already exists only the kinds are overwritten; its links stay.
bs_Connection& bs_Connection::Establish(gw::GameObject& owner, ConnectTypes type, std::vector<ConnectTypes> inputTypes,
                                        std::vector<ConnectTypes> outputTypes) {
  bs_Connection* c = owner.getComponent<bs_Connection>();
  if (!c) c = owner.addComponent<bs_Connection>();
  c->type = type;
  c->inputTypes = std::move(inputTypes);
  c->outputTypes = std::move(outputTypes);
  return *c;
}

// Copied first: a receiver may unlink itself (or others) while it handles the value.
void bs_Connection::ApplyInputToOutputs(float value) const {
  const std::vector<gw::Ref<bs_Connection>> targets = outputs;
  for (const gw::Ref<bs_Connection>& output : targets)
    if (bs_Connection* o = output.get()) o->gameObject().sendMessage("ApplyInput", value);
}

// Only the first pick's own kinds decide the direction: a motor lists Seat but not Button as an
// input, so button -> motor works only when the button is picked first.
bool bs_Connection::TryConnect(bs_Connection& connect_target) {
  bs_Connection* source;
  bs_Connection* receiver;
  // Inputs are tested first, so a kind found in both lists makes the second pick the source.
  if (containsType(connect_target.type, inputTypes)) {
    source = &connect_target;
    receiver = this;
  } else if (containsType(connect_target.type, outputTypes)) {
    source = this;
    receiver = &connect_target;
  } else {
    return false;
  }
  if (receiver->isConnected(*source)) {
    source->Disconnect(*receiver);
    return false;
  }
  // An input is never replaced here: a receiver fed by another source must be unlinked first.
  if (receiver->isConnectedAny()) return false;
  source->Connect(*receiver);
  return true;
}

void bs_Connection::Connect(bs_Connection& b) {
  // Both ends are set before any message goes out, so handlers see the finished link. An input
  // already present is overwritten without telling its feeder, so the receiver should be free.
  b.input = this;
  outputs.emplace_back(&b);
  gameObject().sendMessage("OnConnAdd");
  gameObject().sendMessage("OnConnectionChange");
  b.gameObject().sendMessage("OnConnectionChange");
}

// "OnConnBreak" goes out before the output leaves the list, so a seat can drop the control
// record at the index the output had.
void bs_Connection::Disconnect(bs_Connection& b) {
  const int index = outputIndex(b);
  gameObject().sendMessage("OnConnBreak", index);
  // An input that points to another source by now is left alone.
  if (b.input.get() == this) b.input = nullptr;
  if (index >= 0) outputs.erase(outputs.begin() + index);
  gameObject().sendMessage("OnConnectionChange");
  b.gameObject().sendMessage("OnConnectionChange");
}

void bs_Connection::InitLine() {
  if (!input || !inConnectTool()) {
    if (gw::LineRenderer* wire = nodeline.get()) {
      wire->setEnabled(false);  // destruction waits for the end of the frame; hide it now
      gw::destroy(wire);
    }
    // Cleared at once, or the next comparison in fixedUpdate could still count the dying wire as
    // present.
    nodeline = nullptr;
    return;
  }
  gw::GameObject* nodeObject = node.get();
  if (!nodeObject) return;
  nodeObject->setLayer(GlobalConstants::ConnectionsLayerIndex);
  nodeline = &AddWireLine(*nodeObject);
  placeWire();
}

gw::LineRenderer& bs_Connection::AddWireLine(gw::GameObject& holder) {
  auto* wire = holder.addComponent<gw::LineRenderer>();
  wire->setWidthInPixels(true);
  wire->setStartWidth(kWirePixels);
  wire->setEndWidth(kWirePixels);
  wire->setSharedMaterial(gw::Resources::load<gw::Material>("Materials/line"));
  return *wire;
}

void bs_Connection::placeWire() {
  const gw::GameObject* from = node.get();
  const gw::GameObject* to = input ? input->node.get() : nullptr;
  if (!nodeline || !from || !to) return;
  nodeline->setPositions({from->transform().position(), to->transform().position()});
}

void bs_Connection::fixedUpdate() {
  const bool connectTool = inConnectTool();
  placeWire();
  const bool wantsWire = connectTool && input;
  // InitLine runs only on a mismatch, so a wire in place is not added twice.
  if (wantsWire != static_cast<bool>(nodeline)) InitLine();
  if (gw::GameObject* nodeObject = node.get(); nodeObject && nodeObject->activeSelf() != connectTool)
    nodeObject->setActive(connectTool);
}

// Partners get their "OnConnBreak"/"OnConnectionChange" while this block still exists.
void bs_Connection::onDestroy() {
  if (bs_Connection* feeder = input.get()) feeder->Disconnect(*this);
  // Disconnect erases the front entry, so the list shrinks on each pass; the front is read afresh
  // because handlers may unlink others meanwhile.
  while (!outputs.empty()) {
    bs_Connection* first = outputs.front().get();
    if (first) {
      Disconnect(*first);
    } else {
      outputs.erase(outputs.begin());  // a partner that went without unlinking
    }
  }
}
