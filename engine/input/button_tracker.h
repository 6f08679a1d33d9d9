// The edge state of one button: a key, a mouse button, a controller button or a virtual button.
// Presses and releases arrive at any time between frames; advanceFrame(), run once at the start
// of a frame, makes them what that whole frame reads, through fixedUpdate and update alike.
//
//   events since the last frame | held: before -> now | down (pressed  | up (released
//                               |                     |  this frame)   |  this frame)
//   none                        | false -> false      | false          | false
//   none                        | true  -> true       | false          | false
//   press                       | false -> true       | true           | false
//   release                     | true  -> false      | false          | true
//   press, release              | false -> false      | true           | true
//   release, press              | true  -> true       | true           | true
//
// A press while pressed (key repeat) and a release while released change nothing; several
// taps between two frames read as one.
#pragma once

namespace gw {

class ButtonTracker {
 public:
  void press() {
    if (pressedNow_) return;
    pressedNow_ = true;
    pendingDown_ = true;
  }
  void release() {
    if (!pressedNow_) return;
    pressedNow_ = false;
    pendingUp_ = true;
  }
  void advanceFrame() {
    held_ = pressedNow_;
    down_ = pendingDown_;
    up_ = pendingUp_;
    pendingDown_ = pendingUp_ = false;
  }

  bool held() const { return held_; }
  bool down() const { return down_; }
  bool up() const { return up_; }
  // The state after the latest event, before the next frame has seen it.
  bool pressedNow() const { return pressedNow_; }

 private:
  bool pressedNow_ = false;
  bool pendingDown_ = false, pendingUp_ = false;
  bool held_ = false, down_ = false, up_ = false;
};

// Replays a frame's edges onto another button in the order they happened, so a tap between two
// frames still reaches it as a press and a release. Edges alternate, so whether the target was
// held before says which came first. `Target` has pressedNow(), press() and release().
template <class Target>
void replayEdges(const ButtonTracker& edges, Target& target) {
  if (edges.up() && target.pressedNow()) target.release();
  if (edges.down()) target.press();
  if (edges.held())
    target.press();
  else
    target.release();
}

}  // namespace gw
