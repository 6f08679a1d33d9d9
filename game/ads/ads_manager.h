#pragma once
// The advertising manager: interstitials offered from a button, and the rewarded videos that
// unlock reward blocks. One survives scene loads; without one, nothing is offered.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

class uiBlockSelection;

class AdsManager : public gw::Component {
 public:
  static inline gw::Ref<AdsManager> inctanse;

  virtual void InsterialShow() {}
  // Shows a rewarded video for the reward block whose record is named indexItem; a completed
  // video raises its counter and rebuilds the window.
  virtual void BlockVideo(const std::string& indexItem, uiBlockSelection& window) {
    (void)indexItem;
    (void)window;
  }
};
