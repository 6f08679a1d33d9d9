/*
 * Counts pointer requests in a shared integer and derives from them, and from the frame's input,
 * whether the cursor is captured. Each request keeps only a weak reference to the counter, so
 * returning it after the PointerCapture is gone does nothing.
 */
#include "engine/input/pointer_capture.h"

namespace gw {

PointerRequest::PointerRequest(const std::shared_ptr<int>& count) : count_(count) { ++*count; }

PointerRequest& PointerRequest::operator=(PointerRequest&& other) noexcept {
  if (this != &other) {
    // Returns the request held so far; overwriting it would leave the count too high for good.
    reset();
    count_ = std::move(other.count_);
  }
  return *this;
}

void PointerRequest::reset() {
  if (const std::shared_ptr<int> count = count_.lock()) --*count;
  count_.reset();
}

namespace {

// Claims this frame's mouse presses that no widget claimed; true if there was one.
bool claimPressesInView(RawInputState& raw) {
  bool any = false;
  for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    if (raw.mouseButton(button).down() && !raw.mouseButtonClaimed(button)) {
      raw.claimMouseButton(button);
      any = true;
    }
  }
  return any;
}

}  // namespace

void PointerCapture::update(RawInputState& raw) {
  if (mouseLook_) {
    // captured() is tested before claiming, so presses made while captured stay unclaimed for the
    // bindings.
    if (raw.key(KeyCode::Escape).down())
      releasedByPlayer_ = true;
    else if (!captured() && claimPressesInView(raw) && *requests_ == 0)
      releasedByPlayer_ = false;
  }
  if (captured() != toldCaptured_) {
    toldCaptured_ = captured();
    if (listener_) listener_(toldCaptured_);
  }
}

}  // namespace gw
