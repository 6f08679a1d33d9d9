/*
 * Owns the control's feed: opened on enable, dropped on disable, with feed() making an unconnected
 * one if none exists.
 */
#include "engine/ui/on_screen_control.h"

#include "engine/input/virtual_input.h"

namespace gw {

VirtualInputFeed& OnScreenControl::feed() {
  if (!feed_) feed_ = std::make_unique<VirtualInputFeed>(nullptr);
  return *feed_;
}

void OnScreenControl::onEnable() { feed_ = VirtualInput::openFeed(); }

void OnScreenControl::onDisable() { feed_.reset(); }

}  // namespace gw
