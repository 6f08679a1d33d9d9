// Mouse look on the desktop: while the cursor is captured, mouse motion turns the view with no
// button held and the mouse points at no widget; while it is free, the mouse is a pointer for
// the UI and its motion turns nothing. Deterministic: the state changes only in update(), once
// a frame, from the frame's input, so headless and scripted runs behave as windowed ones.
//
//   state                       | event this frame                          | then
//   mouse look off              | anything                                  | free; presses reach the bindings
//   captured                    | a pointer request is held                 | free (until none is)
//   captured                    | Escape pressed                            | free, released by the player
//   free                        | a mouse press in the view (on no widget)  | the press is claimed: it does
//                               |                                           | nothing in the world, so a click
//                               |                                           | beside a window removes no block
//   released by the player      | that press, while no request is held      | captured
//
// A window that needs the pointer holds a PointerRequest while it is open; requests count, so
// two windows can overlap.
#pragma once

#include <functional>
#include <memory>

#include "engine/input/raw_input_state.h"

namespace gw {

// Held while something needs the free pointer; dropping it gives the request back. A request
// that outlives its InputSystem goes inert.
class PointerRequest {
 public:
  PointerRequest() = default;
  explicit PointerRequest(const std::shared_ptr<int>& count);
  ~PointerRequest() { reset(); }
  PointerRequest(PointerRequest&& other) noexcept : count_(std::move(other.count_)) {}
  PointerRequest& operator=(PointerRequest&& other) noexcept;
  PointerRequest(const PointerRequest&) = delete;
  PointerRequest& operator=(const PointerRequest&) = delete;

  void reset();
  bool held() const { return !count_.expired(); }

 private:
  std::weak_ptr<int> count_;
};

class PointerCapture {
 public:
  // Off by default: the mouse is then always a free pointer, as in tests of the UI.
  void setMouseLook(bool on) { mouseLook_ = on; }
  bool mouseLook() const { return mouseLook_; }
  bool captured() const { return mouseLook_ && !releasedByPlayer_ && *requests_ == 0; }
  int requestCount() const { return *requests_; }

  PointerRequest request() { return PointerRequest(requests_); }

  // Once a frame, after the UI claimed its presses (see the table above).
  void update(RawInputState& raw);
  // Told after every change of captured(), e.g. to hide the system cursor.
  void setListener(std::function<void(bool captured)> listener) { listener_ = std::move(listener); }

 private:
  bool mouseLook_ = false;
  bool releasedByPlayer_ = false;
  bool toldCaptured_ = false;
  std::shared_ptr<int> requests_ = std::make_shared<int>(0);
  std::function<void(bool)> listener_;
};

}  // namespace gw
