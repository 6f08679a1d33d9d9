#pragma once
// Keeps its object's forward axis pointed at the main camera, every physics step.
#include "engine/scene/component.h"

class Billboard : public gw::Component {
 protected:
  void fixedUpdate() override;
};
