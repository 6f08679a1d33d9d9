#pragma once
// A control connection: the typed node of a mechanism block in the control graph, with at most
// one input and ordered outputs (an output's index is its index everywhere: seat controls, the
// on-screen controls, saved files). Both ends of a link hold Refs; a connection that is
// destroyed unlinks itself from both sides first, so partners hear of it while it still exists.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/building/connect_types.h"

namespace gw {
class GameObject;
class LineRenderer;
}  // namespace gw

class bs_Connection : public gw::Component {
 public:
  gw::Ref<bs_Connection> input;
  std::vector<gw::Ref<bs_Connection>> outputs;
  ConnectTypes type = ConnectTypes::Seat;
  // Empty: accepts (or feeds) nothing.
  std::vector<ConnectTypes> inputTypes;
  std::vector<ConnectTypes> outputTypes;
  // The block's child 1: what the connect tool aims at, and where wires start and end.
  gw::Ref<gw::GameObject> node;

  // Called on the first-picked connection with the second. True only when a new link was made;
  // picking a linked pair again unlinks it (and answers false).
  bool TryConnect(bs_Connection& connect_target);
  // The connection on `owner`, or a new one, typed for its block: what each mechanism's first
  // initialisation does.
  static bs_Connection& Establish(gw::GameObject& owner, ConnectTypes type, std::vector<ConnectTypes> inputTypes,
                                  std::vector<ConnectTypes> outputTypes);
  // Sends "ApplyInput" with `value` to the object of every output, in output order.
  void ApplyInputToOutputs(float value) const;
  // No compatibility check: the rebuild of a saved construction links directly.
  void Connect(bs_Connection& b);
  void Disconnect(bs_Connection& b);
  bool isConnected(const bs_Connection& b) const { return input.get() == &b; }
  bool isConnectedAny() const { return static_cast<bool>(input); }
  // Moves output `b` to `index` among the outputs; false when `b` is no output or `index` is
  // past the end. Records kept per output (a seat's controls) are the caller's to reorder.
  bool placeOutput(const bs_Connection& b, std::size_t index);
  // Makes the wire to the input match the mode and the link.
  void InitLine();
  // A wire as the connect tool shows it, on `holder`: a line a few pixels wide however near or
  // far it runs (a wire one step from the eye would otherwise cover half the view).
  static gw::LineRenderer& AddWireLine(gw::GameObject& holder);

 protected:
  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  static bool containsType(ConnectTypes target, const std::vector<ConnectTypes>& array);
  int outputIndex(const bs_Connection& b) const;
  void placeWire();

  gw::Ref<gw::LineRenderer> nodeline;
};
