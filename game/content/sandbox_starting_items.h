#pragma once
// Fills the quick bar with the sandbox's starting items once the bar has set itself up, and
// leaves no slot selected, so the player starts empty-handed and key 1 takes the first item.
#include <string>
#include <vector>

#include "engine/scene/component.h"

class SandboxStartingItems : public gw::Component {
 public:
  // Catalogue record names, slot 0 first: blocks or tools.
  std::vector<std::string> items;

 protected:
  void start() override;
};
