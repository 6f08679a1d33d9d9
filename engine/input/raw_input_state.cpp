/*
 * Gathers device events into pending fields and, once a frame, moves them into the fields that
 * readers see, so a frame's input stays the same however many events arrive during it. Buttons and
 * keys keep both sides inside their trackers; axes, mouse motion, text and pointer events have a
 * pending twin here. Left-button and finger events also pass through queuePointer(), which builds
 * the ordered batch for the UI. Claims are made against the current frame and are reconsidered at
 * the next advanceFrame(), after the new batch is in place.
 */
#include "engine/input/raw_input_state.h"

#include <algorithm>

namespace gw {

// The tracker is asked before press() changes it, so a press repeated while the button is already
// down queues no second Down. releaseMouseButton() mirrors this for Up.
void RawInputState::pressMouseButton(MouseButton button) {
  ButtonTracker& tracker = mouseButtons_[index(button)];
  if (button == MouseButton::Left && !tracker.pressedNow())
    queuePointer({kMousePointerId, pendingMousePosition_, PointerEventType::Down});
  tracker.press();
}

void RawInputState::releaseMouseButton(MouseButton button) {
  ButtonTracker& tracker = mouseButtons_[index(button)];
  if (button == MouseButton::Left && tracker.pressedNow())
    queuePointer({kMousePointerId, pendingMousePosition_, PointerEventType::Up});
  tracker.release();
}

// Motion adds up over the events of a frame: (3, 0) and then (2, 1) read as (5, 1). A captured
// mouse reports motion at an unchanged position, which counts as motion but queues no Move.
void RawInputState::moveMouse(Vec2 position, Vec2 motion) {
  const bool moved = position != pendingMousePosition_;
  pendingMousePosition_ = position;
  pendingMouseMotion_ += motion;
  if (moved && mouseButtons_[index(MouseButton::Left)].pressedNow())
    queuePointer({kMousePointerId, position, PointerEventType::Move});
}

// Both copies are set so that the position reads right before the next frame, and the next
// moveMouseTo() measures its motion from here.
void RawInputState::placeMouse(Vec2 position) { pendingMousePosition_ = mousePosition_ = position; }

void RawInputState::scriptGamepadButton(GamepadButton button, bool down) {
  if (gamepadScriptSink_)
    gamepadScriptSink_->setButton(button, down);
  else
    down ? pressGamepadButton(button) : releaseGamepadButton(button);
}

void RawInputState::scriptGamepadAxis(GamepadAxis axis, float value) {
  if (gamepadScriptSink_)
    gamepadScriptSink_->setAxis(axis, value);
  else
    setGamepadAxis(axis, value);
}

// The pointer leads into fingers_, so it is good only until an element is added or erased.
RawInputState::Finger* RawInputState::findFinger(int id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

void RawInputState::beginTouch(int id, Vec2 position) {
  Finger* finger = findFinger(id);
  if (finger && finger->down) {
    moveTouch(id, position);
    return;
  }
  // A lifted finger keeps its entry until the next advanceFrame(). Reusing that entry keeps one
  // per id, so the frame reports a single touch, as Began, while the event batch still holds Up
  // and Down.
  if (finger)
    *finger = {id, position, true, true, false};  // lifted and put down again between frames
  else
    fingers_.push_back({id, position, true, true, false});
  queuePointer({id, position, PointerEventType::Down});
}

void RawInputState::moveTouch(int id, Vec2 position) {
  Finger* finger = findFinger(id);
  if (!finger || !finger->down) return;
  finger->position = position;
  finger->moved = true;
  queuePointer({id, position, PointerEventType::Move});
}

// The entry is only marked as lifted; advanceFrame() needs it to report Ended once.
void RawInputState::endTouch(int id, Vec2 position) {
  Finger* finger = findFinger(id);
  if (!finger || !finger->down) return;
  finger->position = position;
  finger->down = false;
  queuePointer({id, position, PointerEventType::Up});
}

// Many motion events arrive per frame; a move that directly follows a move of the same pointer
// only updates its position, so the UI sees one drag step per pointer and burst.
void RawInputState::queuePointer(PointerEvent event) {
  if (event.type == PointerEventType::Move && !pendingPointerEvents_.empty()) {
    PointerEvent& last = pendingPointerEvents_.back();
    // Only the newest event can absorb a move. Moves of fingers 0, 0, 1, 0 leave three events, and
    // a Down or Up in between is never overtaken.
    if (last.type == PointerEventType::Move && last.pointerId == event.pointerId) {
      last.position = event.position;
      return;
    }
  }
  pendingPointerEvents_.push_back(event);
}

void RawInputState::releaseAll() {
  for (ButtonTracker& key : keys_) key.release();
  // Goes through releaseMouseButton() rather than the tracker, so that a held left button also
  // queues its Up.
  for (std::size_t i = 0; i < kMouseButtonCount; ++i) releaseMouseButton(static_cast<MouseButton>(i));
  for (ButtonTracker& button : gamepadButtons_) button.release();
  pendingGamepadAxes_.fill(0);
  for (const Finger& finger : std::vector<Finger>(fingers_)) endTouch(finger.id, finger.position);
}

void RawInputState::claimPointer(int id) {
  if (!pointerClaimed(id)) claimedPointers_.push_back(id);
}

bool RawInputState::pointerClaimed(int id) const {
  return std::find(claimedPointers_.begin(), claimedPointers_.end(), id) != claimedPointers_.end();
}

// Finger events stay. The flag lasts until the next advanceFrame(), so a captured mouse has to be
// withheld again in each frame.
void RawInputState::withholdMousePointerEvents() {
  mouseWithheld_ = true;
  std::erase_if(pointerEvents_, [](const PointerEvent& e) { return e.pointerId == kMousePointerId; });
}

// A claim ends with its press: a pointer that is up now, or went down again since, is free.
void RawInputState::expireClaims() {
  std::erase_if(claimedPointers_, [this](int id) {
    const bool pressedAgain = std::any_of(pointerEvents_.begin(), pointerEvents_.end(), [id](const PointerEvent& e) {
      return e.pointerId == id && e.type == PointerEventType::Down;
    });
    // Lifted fingers have already been erased from fingers_ when this runs, so finding an entry
    // means the finger is down.
    const bool down = id == kMousePointerId ? mouseButton(MouseButton::Left).held() : findFinger(id) != nullptr;
    return pressedAgain || !down;
  });
  for (std::size_t i = 0; i < kMouseButtonCount; ++i)
    if (mouseButtons_[i].down() || !mouseButtons_[i].held()) mouseClaimed_[i] = false;
}

void RawInputState::advanceFrame() {
  for (ButtonTracker& key : keys_) key.advanceFrame();
  for (ButtonTracker& button : mouseButtons_) button.advanceFrame();
  for (ButtonTracker& button : gamepadButtons_) button.advanceFrame();
  gamepadAxes_ = pendingGamepadAxes_;

  mousePosition_ = pendingMousePosition_;
  mouseMotion_ = pendingMouseMotion_;
  pendingMouseMotion_ = Vec2::zero();

  touches_.clear();
  for (Finger& finger : fingers_) {
    // The lifted test comes first, so a finger that landed and left between two frames reads
    // Ended, not Began.
    const TouchPhase phase = !finger.down   ? TouchPhase::Ended
                             : finger.began ? TouchPhase::Began
                             : finger.moved ? TouchPhase::Moved
                                            : TouchPhase::Stationary;
    touches_.push_back({finger.id, finger.position, phase});
    finger.began = finger.moved = false;
  }
  std::erase_if(fingers_, [](const Finger& f) { return !f.down; });

  // Swapping before clearing lets the two buffers take turns, so their storage is reused from
  // frame to frame.
  pointerEvents_.swap(pendingPointerEvents_);
  pendingPointerEvents_.clear();
  typedText_.swap(pendingText_);
  pendingText_.clear();
  // Must follow the swap and the erasing of lifted fingers, because it looks for new presses in
  // this frame's events and for fingers still down.
  expireClaims();
  mouseWithheld_ = false;
}

// Opposite keys cancel out, 1 - 1 = 0, and holding both keys of one direction still gives 1.
float RawInputState::keyAxis(KeyCode positive, KeyCode alternatePositive, KeyCode negative,
                             KeyCode alternateNegative) const {
  const bool up = key(positive).held() || key(alternatePositive).held();
  const bool down = key(negative).held() || key(alternateNegative).held();
  return static_cast<float>(up) - static_cast<float>(down);
}

float RawInputState::axis(std::string_view name) const {
  if (name == "Horizontal") return keyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
  if (name == "Vertical") return keyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
  // Not clamped: 25 pixels in one frame read as 2.5.
  if (name == "Mouse X") return mouseMotion_.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return mouseMotion_.y * kMouseAxisPerPixel;
  return 0;
}

}  // namespace gw
