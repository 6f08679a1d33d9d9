#pragma once
// The lift: a building platform raised and lowered while the player builds. Its platform (the
// mover's child 0) is a construction container, so whatever is built on it is carried with it.
// One lift at a time; the build manager places and removes it.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class GameObject;
}
class ConstructionContainer;

class bs_Lift : public gw::Component {
 public:
  static constexpr float kMinHeight = 0.5f, kMaxHeight = 8;  // both excluded

  gw::Ref<gw::GameObject> mover;     // moves along its local vertical axis
  gw::Ref<gw::GameObject> mountvis;  // the column under the platform, stretched to the mover
  gw::Ref<ConstructionContainer> container;

 protected:
  // Made at once, not on the first frame: a block may be built on the lift before it starts.
  void awake() override;
  void update() override;

 private:
  // By `speed` units, only while the new height stays strictly within the limits. The column
  // takes the height from before the move, trailing the mover by a frame.
  void Move(float speed);

  gw::Ref<gw::GameObject> platform_container;
};
