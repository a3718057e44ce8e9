#include "engine/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
// Made before main: they outlive every worker that may still post at exit.
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(g_mutex);
  g_pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> running;
  {
    std::lock_guard lock(g_mutex);
    if (g_pending.empty()) return;
    running.swap(g_pending);
  }
  for (auto& work : running) work();
}

void MainThreadQueue::Clear() {
  std::vector<std::function<void()>> dropped;  // destroyed outside the lock
  std::lock_guard lock(g_mutex);
  dropped.swap(g_pending);
}

}  // namespace engine
