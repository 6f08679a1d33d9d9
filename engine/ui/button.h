// Button: calls its click listeners when a pointer goes down and up on it while it is
// interactable (see pointer_handlers.h for what counts as a click).
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace gw {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<>& onClick() { return onClick_; }
  void onPointerClick(const PointerEventData& event) override;

 private:
  UiEvent<> onClick_;
};

}  // namespace gw
