// Game input held back while a window covers the game (a pause menu, a full-screen ad): the
// virtual input then reads only the names every holder lets through, so keys, the gamepad, input
// scripts and on-screen controls cannot play the game behind it; every other name reads as let
// go, releasing what it held.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gw {

// Held while a window needs the game to stand still; dropping it ends the hold. A hold that
// outlives its InputSystem goes inert.
class InputHold {
 public:
  InputHold() = default;
  explicit InputHold(std::shared_ptr<const std::vector<std::string>> passing) : passing_(std::move(passing)) {}

  void reset() { passing_.reset(); }
  bool held() const { return passing_ != nullptr; }

 private:
  std::shared_ptr<const std::vector<std::string>> passing_;
};

class InputHolds {
 public:
  // A hold that lets the names in `passing` act (as "Pause", so the menu can be closed).
  InputHold hold(std::vector<std::string> passing);
  // The names that may drive bindings this frame: those let through by every live hold, or
  // none (all may) while nothing holds.
  std::optional<std::vector<std::string>> passingNames();

 private:
  std::vector<std::weak_ptr<const std::vector<std::string>>> holds_;
};

}  // namespace gw
