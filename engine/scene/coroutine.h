#pragma once
// Step-wise routines owned by a component (C++20 coroutines). A routine is a function returning
// gw::Coroutine that co_awaits one of the waits below; Component::startCoroutine runs it at once
// up to its first wait, then the frame loop resumes it:
//
//   wait            resumes                                   started in frame N
//   nextFrame()     after update of the next frame            frame N+1
//   seconds(s)      after update, once game time advanced s   first frame with time >= t0 + s
//   endOfFrame()    after rendering of the current frame      frame N (N+1 if N's has passed)
//
// A routine stops for good when its owner's object is destroyed or deactivated.
#include <coroutine>
#include <exception>

namespace gw {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame };

struct Wait {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
};

class Coroutine {
 public:
  struct promise_type {
    Wait wait;
    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(Wait w) {
      wait = w;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Coroutine& operator=(Coroutine&&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Coroutine(Handle h) : handle_(h) {}
  Handle handle_;
};

inline Wait nextFrame() { return {WaitKind::NextFrame, 0}; }
inline Wait seconds(float s) { return {WaitKind::Seconds, s}; }
inline Wait endOfFrame() { return {WaitKind::EndOfFrame, 0}; }

}  // namespace gw
