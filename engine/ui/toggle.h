// Toggle: an on/off switch flipped by a click. Its mark graphic is shown only while it is on.
// Value-changed listeners hear every change made by a click or setIsOn; setIsOnWithoutNotify
// changes the state silently (a panel showing stored state). In a ToggleGroup at most one toggle
// is on: switching one on switches the others off the same way (notifying or not), and unless
// the group allows it, clicking the one that is on leaves it on.
#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace gw {

class Graphic;
class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }
  UiEvent<bool>& onValueChanged() { return onValueChanged_; }

  Graphic* graphic() const { return graphic_.get(); }
  void setGraphic(Graphic* mark);
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* group);

  void onPointerClick(const PointerEventData& event) override;

 private:
  void set(bool on, bool notify);
  void showMark();

  bool isOn_ = false;
  UiEvent<bool> onValueChanged_;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void setAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
  // The member that is on, or null.
  Toggle* activeToggle() const;

 private:
  friend class Toggle;
  void add(Toggle& toggle);
  void remove(Toggle& toggle);
  void switchedOn(Toggle& on, bool notify);

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace gw
