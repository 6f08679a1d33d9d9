// OnScreenButton: holds a named virtual button while any pointer is down on it (several fingers
// on one button count once), and lets go when the last one lifts or the button is hidden.
#pragma once

#include <set>
#include <string>

#include "engine/ui/on_screen_control.h"
#include "engine/ui/pointer_handlers.h"

namespace gw {

class OnScreenButton final : public OnScreenControl, public IPointerDownHandler, public IPointerUpHandler {
 public:
  explicit OnScreenButton(std::string buttonName = "") : buttonName_(std::move(buttonName)) {}

  const std::string& buttonName() const { return buttonName_; }
  void setButtonName(std::string name);  // lets go of the old name

  void onPointerDown(const PointerEventData& event) override;
  void onPointerUp(const PointerEventData& event) override;

 protected:
  void onDisable() override;

 private:
  std::string buttonName_;
  std::set<int> pointers_;
};

}  // namespace gw
