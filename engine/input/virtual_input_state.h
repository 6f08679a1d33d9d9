// Named virtual axes and buttons for one World, and the feeds that drive them: each desktop
// binding, an input script, each on-screen control. A button is held while any feed holds it;
// an axis reads the value of largest magnitude among its feeds. Feeds report at any time;
// advanceFrame() at the start of a frame makes it what the frame reads (edge rules in
// button_tracker.h). Names nobody feeds read 0 and false. While only some names may act (a window
// holds the game's input), every other name reads let go and 0, whatever feeds it: keys, the
// gamepad, scripts and on-screen controls alike. A feed may outlive the state: it then goes inert.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/button_tracker.h"

namespace gw {

class VirtualInputFeed;

class VirtualInputState {
 public:
  VirtualInputState() = default;
  ~VirtualInputState();
  VirtualInputState(const VirtualInputState&) = delete;
  VirtualInputState& operator=(const VirtualInputState&) = delete;

  float axis(std::string_view name) const;
  bool button(std::string_view name) const;      // held
  bool buttonDown(std::string_view name) const;  // pressed this frame
  bool buttonUp(std::string_view name) const;    // released this frame

  // `only`: the names that may act this frame, or none for all; read by the next advanceFrame.
  void advanceFrame(const std::optional<std::vector<std::string>>& only = std::nullopt);

 private:
  friend class VirtualInputFeed;
  struct Button {
    int holders = 0;      // feeds holding it now
    ButtonTracker edges;  // as the feeds drive it
    ButtonTracker read;   // as the frame reads it: the edges, or let go while the name may not act
  };

  const ButtonTracker* findButton(std::string_view name) const;
  void hold(const std::string& name);
  void letGo(const std::string& name);

  std::map<std::string, Button, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;  // this frame's values
  std::vector<VirtualInputFeed*> feeds_;
};

// One source of virtual input. Its axis values and held buttons count until it changes them or
// is destroyed, which releases its buttons and withdraws its axis values.
class VirtualInputFeed {
 public:
  // A null target gives an inert feed (a World without input).
  explicit VirtualInputFeed(VirtualInputState* target);
  ~VirtualInputFeed();
  VirtualInputFeed(const VirtualInputFeed&) = delete;
  VirtualInputFeed& operator=(const VirtualInputFeed&) = delete;

  void setAxis(std::string_view name, float value);
  // Repeating a press (or a release) of this feed changes nothing.
  void press(std::string_view name);
  void release(std::string_view name);
  bool holds(std::string_view name) const;

 private:
  friend class VirtualInputState;
  VirtualInputState* target_;
  std::vector<std::string> heldButtons_;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace gw
