#include "engine/ads/main_thread_queue.h"

#include <utility>

namespace gw {

void MainThreadQueue::post(std::function<void()> work) {
  const std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    const std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  // Run outside the lock: a handler may post again.
  for (std::function<void()>& work : batch) work();
}

std::size_t MainThreadQueue::pendingCount() const {
  const std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace gw
