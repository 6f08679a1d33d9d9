#pragma once
// A short card of the controls, for touch or for the desktop after the input the player used
// last (the desktop's until a finger touches the screen, or the main menu hands over a tap). It
// opens by itself on the first run (until dismissed: the "controlsSeen" preference) and again
// from the pause menu; while open it holds the pointer, so its OK button can be clicked on the
// desktop too.
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/content/input_kind.h"

namespace gw {
class GameObject;
class Transform;
}  // namespace gw

class ControlsOverlay : public gw::Component {
 public:
  gw::Ref<gw::GameObject> card;  // the window; hidden while closed
  gw::Ref<gw::GameObject> touchPage;
  gw::Ref<gw::GameObject> desktopPage;

  void open();
  // Hides the card and remembers that the player has seen it.
  void dismiss();
  bool isOpen() const;
  bool showsTouch() const { return touchUsedLast_; }

 protected:
  void update() override;

 private:
  void showPage();
  bool touchUsedLast_ = input_kind::takeCarried().value_or(false);
};

// The card on `parent`, open on a first run, with its ControlsOverlay on `parent`'s object.
ControlsOverlay& buildControlsOverlay(gw::Transform& parent);
