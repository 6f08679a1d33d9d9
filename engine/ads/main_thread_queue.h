// MainThreadQueue: hands work from any thread to the main thread. post() may be called from any
// thread; drain() runs on the main thread, once per frame, and calls everything posted before it
// began in the order it was posted. Work posted while a drain runs waits for the next one, so a
// handler that posts again cannot keep a frame from ending.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace gw {

class MainThreadQueue {
 public:
  void post(std::function<void()> work);
  void drain();
  std::size_t pendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace gw
