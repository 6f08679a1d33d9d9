/*
 * Keeps a switch's state, its mark and its group in step. A change passes through Toggle::set(),
 * which stores it, updates the mark, has the group switch the others off and then tells its own
 * listeners. The group calls the others' setters with off, which does not lead back to it.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace gw {

void Toggle::set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  showMark();
  if (on && group_) group_->switchedOn(*this, notify);
  if (notify) onValueChanged_.invoke(on);
}

void Toggle::showMark() {
  if (Graphic* mark = graphic_.get()) mark->setTint(Color::white().withAlpha(isOn_ ? 1.0f : 0.0f));
}

void Toggle::setGraphic(Graphic* mark) {
  if (Graphic* old = graphic_.get(); old && old != mark) old->setTint(Color::white());
  graphic_ = mark;
  showMark();
}

void Toggle::setGroup(ToggleGroup* group) {
  // Leaving first keeps a toggle from being listed twice when it is given the same group again.
  if (ToggleGroup* old = group_.get()) old->remove(*this);
  group_ = group;
  if (group) group->add(*this);
}

void Toggle::onPointerClick(const PointerEventData&) {
  if (!isInteractable()) return;
  if (isOn_ && group_ && !group_->allowSwitchOff()) return;
  setIsOn(!isOn_);
}

Toggle* ToggleGroup::activeToggle() const {
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->isOn()) return t.get();
  return nullptr;
}

void ToggleGroup::add(Toggle& toggle) {
  toggles_.emplace_back(&toggle);
  // A toggle that joins while on wins over the member already on, silently.
  if (toggle.isOn()) switchedOn(toggle, false);
}

void ToggleGroup::remove(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::switchedOn(Toggle& on, bool notify) {
  // Iterates a copy, because listeners run by setIsOn() may change toggles_.
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const Ref<Toggle>& t : members)
    if (t && t.get() != &on) notify ? t->setIsOn(false) : t->setIsOnWithoutNotify(false);
}

}  // namespace gw
