#pragma once
// Whether the player plays by touch or at the desktop, as the input used last tells: a finger is
// touch; the mouse pointer, the walking keys and mouse motion are the desktop. A scene change
// made from the main menu carries what the menu saw to the next scene, which takes it once (a
// scene load is process-wide, like the guide's request), so a player who tapped through the
// menu meets the touch controls from the sandbox's first frame.
#include <optional>

#include "engine/scene/component.h"

namespace input_kind {

// True for a finger this frame, false for the desktop's input; none when neither came.
std::optional<bool> touchThisFrame();
void carry(bool touch);
// What the last scene carried, once; none when nothing was carried since.
std::optional<bool> takeCarried();

}  // namespace input_kind

// Follows the input used last in a scene without controls of its own to tell it by.
class InputKindWatch : public gw::Component {
 public:
  bool touch() const { return touch_; }

 protected:
  void update() override;

 private:
  bool touch_ = false;
};
