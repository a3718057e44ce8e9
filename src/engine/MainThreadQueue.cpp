/*
 * Collects work from other threads under a lock and runs it, in posting order, on the thread that
 * calls Drain.
 */
#include "engine/MainThreadQueue.h"

namespace engine {

std::mutex& MainThreadQueue::Mutex() {
  static std::mutex m;
  return m;
}

std::vector<std::function<void()>>& MainThreadQueue::Pending() {
  static std::vector<std::function<void()>> pending;
  return pending;
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(Mutex());
  Pending().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  static std::vector<std::function<void()>> running;
  {
    std::lock_guard lock(Mutex());
    if (Pending().empty()) return;
    running.swap(Pending());
  }
  // Run outside the lock, so work may Post again; that lands in Pending and waits for the next
  // Drain.
  for (auto& work : running) work();
  running.clear();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(Mutex());
  Pending().clear();
}

}  // namespace engine
