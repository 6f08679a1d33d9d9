#pragma once
// One on-screen control of a seat, kept by the seat per output in output order and saved with
// the construction.
#include <string>

#include "engine/math/vec2.h"

struct SeatControlsData {
  // Anchored position on the seat controls panel; (0, 0) is "not placed yet", which the panel
  // replaces by a default position.
  gw::Vec2 pos;
  // Empty selects the default label, "control" + the output index.
  std::string description;

  template <class V>
  void visitFields(V& v) {
    v("pos", pos);
    v("description", description);
  }
};
