/*
 * Runs the coroutines that components own. A new routine runs at once up to its first suspension
 * and then joins coroutines_; resumeCoroutines later resumes those that are due, in a normal or an
 * end-of-frame pass. runningCoroutine_ names the routine being executed, which stopCoroutines
 * flags instead of destroying. A null handle marks a finished entry until the pass erases it.
 */
#include "engine/scene/world.h"

#include <exception>
#include <string>

#include "engine/platform/log.h"

namespace gw {

void Coroutine::promise_type::unhandled_exception() {
  // Rethrowing gives access to the current exception's type. It is logged and goes no further, so
  // resume() returns normally and the other routines carry on.
  try {
    throw;
  } catch (const std::exception& e) {
    logError(std::string("A coroutine ended with an exception: ") + e.what());
  } catch (...) {
    logError("A coroutine ended with an unknown exception");
  }
}

void World::startCoroutine(Component& owner, Coroutine routine) {
  if (!owner.gameObject().isLive()) {
    logWarning("Coroutine not started: '" + owner.gameObject().name() + "' is not active");
    return;
  }
  // From release() on, the frame belongs to this function: each way out below destroys it or hands
  // it to coroutines_.
  RunningCoroutine running{Ref<Component>(&owner), routine.release()};
  // A routine may start another one, so the outer handle is put back afterwards.
  Coroutine::Handle previous = runningCoroutine_;
  runningCoroutine_ = running.handle;
  running.handle.resume();
  runningCoroutine_ = previous;
  if (running.handle.done() || running.stopRequested) {
    running.handle.destroy();
    return;
  }
  // It may have been stopped while running (its object deactivated itself).
  if (!owner.gameObject().isLive()) {
    running.handle.destroy();
    return;
  }
  noteSuspension(running);
  coroutines_.push_back(running);
}

void World::noteSuspension(RunningCoroutine& r) {
  const Wait& wait = r.handle.promise().wait;
  r.suspendedFrame = clock_.frameCount;
  r.suspendedAtEndOfFrame = inEndOfFramePass_;
  r.wakeTime = clock_.time + (wait.kind == WaitKind::Seconds ? wait.seconds : 0.0);
}

// The frame test stops a routine from resuming twice in one frame. An end-of-frame wait begun
// during update in frame 7 is due at the end of frame 7; one begun in the end-of-frame pass itself
// is due in frame 8. The 1e-9 absorbs rounding: ten steps of 0.1 add up to just under 1.0 and
// still count.
bool World::isDue(const RunningCoroutine& r, bool endOfFrame) const {
  switch (r.handle.promise().wait.kind) {
    case WaitKind::EndOfFrame: return endOfFrame && (!r.suspendedAtEndOfFrame || clock_.frameCount > r.suspendedFrame);
    case WaitKind::Seconds:
      return !endOfFrame && clock_.frameCount > r.suspendedFrame && clock_.time + 1e-9 >= r.wakeTime;
    default: return !endOfFrame && clock_.frameCount > r.suspendedFrame;
  }
}

void World::resumeCoroutines(bool endOfFrame) {
  inEndOfFramePass_ = endOfFrame;
  const std::size_t count = coroutines_.size();  // routines started during the pass wait
  for (std::size_t i = 0; i < count; ++i) {
    if (!coroutines_[i].handle || !isDue(coroutines_[i], endOfFrame)) continue;
    Component* owner = coroutines_[i].owner.get();
    // A due routine whose owner is gone or not live is destroyed without being resumed.
    if (!owner || !owner->gameObject().isLive()) {
      coroutines_[i].handle.destroy();
      coroutines_[i].handle = nullptr;
      continue;
    }
    Coroutine::Handle handle = coroutines_[i].handle;
    runningCoroutine_ = handle;
    handle.resume();
    runningCoroutine_ = nullptr;
    RunningCoroutine& r = coroutines_[i];  // the vector may have grown meanwhile
    if (handle.done() || r.stopRequested) {
      handle.destroy();
      r.handle = nullptr;
    } else {
      noteSuspension(r);
    }
  }
  std::erase_if(coroutines_, [](const RunningCoroutine& r) { return !r.handle; });
  inEndOfFramePass_ = false;
}

// Clears handles but erases nothing, because it can be called from inside resumeCoroutines, whose
// loop needs its indices to hold.
void World::stopCoroutines(const Component& owner) {
  for (RunningCoroutine& r : coroutines_) {
    if (!r.handle || r.owner.get() != &owner) continue;
    if (r.handle == runningCoroutine_) {
      r.stopRequested = true;
    } else {
      r.handle.destroy();
      r.handle = nullptr;
    }
  }
}

}  // namespace gw
