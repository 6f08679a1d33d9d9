/*
 * Merges what several feeds report into one value per name. Button changes reach the state at once
 * through hold() and letGo(), which count holders, while axis values stay in each feed until
 * advanceFrame() collects them. State and feeds point at each other: a feed registers on
 * construction and removes itself on destruction, and a state that dies first clears the feeds'
 * pointers.
 */
#include "engine/input/virtual_input_state.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"

namespace gw {

// ---- state ----

VirtualInputState::~VirtualInputState() {
  for (VirtualInputFeed* feed : feeds_) feed->target_ = nullptr;
}

float VirtualInputState::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

const ButtonTracker* VirtualInputState::findButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second.read;
}

bool VirtualInputState::button(std::string_view name) const {
  const ButtonTracker* b = findButton(name);
  return b && b->held();
}

bool VirtualInputState::buttonDown(std::string_view name) const {
  const ButtonTracker* b = findButton(name);
  return b && b->down();
}

bool VirtualInputState::buttonUp(std::string_view name) const {
  const ButtonTracker* b = findButton(name);
  return b && b->up();
}

// Only the first holder presses and only the last one lets go: with a key and an on-screen control
// both holding "Jump", releasing one of them makes no edge.
void VirtualInputState::hold(const std::string& name) {
  Button& b = buttons_[name];
  if (b.holders++ == 0) b.edges.press();
}

void VirtualInputState::letGo(const std::string& name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end() || it->second.holders == 0) return;
  if (--it->second.holders == 0) it->second.edges.release();
}

namespace {

bool mayAct(const std::optional<std::vector<std::string>>& only, const std::string& name) {
  return !only || std::find(only->begin(), only->end(), name) != only->end();
}

}  // namespace

void VirtualInputState::advanceFrame(const std::optional<std::vector<std::string>>& only) {
  for (auto& [name, b] : buttons_) {
    // The feeds' side advances even for a name that may not act, so it keeps following the holders
    // while the side that is read is let go.
    b.edges.advanceFrame();
    if (mayAct(only, name))
      replayEdges(b.edges, b.read);
    else
      b.read.release();
    b.read.advanceFrame();
  }
  // Names stay once seen, so a quiet frame allocates nothing.
  for (auto& [name, value] : axes_) value = 0;
  for (const VirtualInputFeed* feed : feeds_) {
    for (const auto& [name, value] : feed->axes_) {
      auto it = axes_.find(name);
      if (it == axes_.end()) it = axes_.emplace(name, 0.0f).first;
      // Values -0.8 and 0.5 give -0.8. On equal magnitudes the feed opened earlier wins, since the
      // comparison is strict.
      if (std::fabs(value) > std::fabs(it->second) && mayAct(only, name)) it->second = value;
    }
  }
}

// ---- feed ----

VirtualInputFeed::VirtualInputFeed(VirtualInputState* target) : target_(target) {
  if (target_) target_->feeds_.push_back(this);
}

VirtualInputFeed::~VirtualInputFeed() {
  if (!target_) return;
  // Each held name gives back exactly one hold, which keeps the holder counts of other feeds
  // right.
  for (const std::string& name : heldButtons_) target_->letGo(name);
  std::erase(target_->feeds_, this);
}

void VirtualInputFeed::setAxis(std::string_view name, float value) {
  // An infinite value would outweigh every other feed of the axis.
  if (!std::isfinite(value)) {
    logWarning("virtual axis '" + std::string(name) + "' was given a value that is not a number; it reads 0");
    value = 0;
  }
  auto it = axes_.find(name);
  if (it == axes_.end())
    axes_.emplace(std::string(name), value);
  else
    it->second = value;
}

bool VirtualInputFeed::holds(std::string_view name) const {
  return std::find(heldButtons_.begin(), heldButtons_.end(), name) != heldButtons_.end();
}

void VirtualInputFeed::press(std::string_view name) {
  if (holds(name)) return;
  heldButtons_.emplace_back(name);
  if (target_) target_->hold(heldButtons_.back());
}

void VirtualInputFeed::release(std::string_view name) {
  auto it = std::find(heldButtons_.begin(), heldButtons_.end(), name);
  if (it == heldButtons_.end()) return;
  // letGo() takes the string by reference, so it has to run before the erase destroys it.
  if (target_) target_->letGo(*it);
  heldButtons_.erase(it);
}

}  // namespace gw
