#pragma once
// Shows the build manager's latest notice (an undo step that could not be taken back, ...) for a
// few seconds: the localized text of its key on the child label, which is hidden in between.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class UILocalization;

class BuildNotice : public gw::Component {
 public:
  static constexpr float kShownSeconds = 3;

  gw::Ref<UILocalization> label;

 protected:
  void update() override;

 private:
  int shownSerial_ = 0;
  float shownFor_ = 0;
};
