#pragma once
// A short notice over the sandbox, shown when the scene starts and the save store finds that the
// data folder cannot be written: nothing the player builds or changes will be kept. It shows
// once, for kShownFor seconds of game time with no window over it or until tapped, and never again in that scene; with
// a folder that takes files it hides on its first frame, before anything is drawn.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class Text;
}

class uiStorageNotice : public gw::Component {
 public:
  static constexpr float kShownFor = 8;

  gw::Ref<gw::Text> message;

  void Dismiss();

 protected:
  void start() override;
  void update() override;

 private:
  float shownFor_ = 0;
};
