// HoldsInput: put on a window's root object, it holds the game's input (InputHold) while the
// window is shown (enabled on an active object), letting only `passing` through.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input_hold.h"
#include "engine/scene/component.h"

namespace gw {

class HoldsInput final : public Component {
 public:
  explicit HoldsInput(std::vector<std::string> passing = {}) : passing_(std::move(passing)) {}

 protected:
  void onEnable() override;
  void onDisable() override { hold_.reset(); }

 private:
  std::vector<std::string> passing_;
  InputHold hold_;
};

}  // namespace gw
