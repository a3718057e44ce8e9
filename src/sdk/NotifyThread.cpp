#include "sdk/NotifyThread.h"

#include <algorithm>
#include <chrono>

#include "engine/WorkerPool.h"

namespace sdk {

// Float sums of frame times drift by a few ulps; a due time is met within this.
static constexpr double kEpsilon = 1e-6;

// Where the engine has no threads (the browser), the jobs run inline, in
// Publish, on the main thread.
NotifyThread::NotifyThread() {
  if (engine::WorkerPool::threaded()) m_thread = std::thread([this] { Run(); });
}

NotifyThread::~NotifyThread() { Stop(); }

void NotifyThread::Stop() {
  {
    std::lock_guard lock(m_mutex);
    if (m_stop && !m_thread.joinable()) return;
    m_stop = true;
  }
  m_wake.notify_all();
  // A job that calls Stop is on the worker itself, which cannot join its own thread.
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
  std::lock_guard lock(m_mutex);
  m_jobs.clear();
}

void NotifyThread::At(double due, std::function<void()> job) {
  {
    std::lock_guard lock(m_mutex);
    if (m_stop) return;
    m_jobs.push_back({due, m_seq++, std::move(job)});
  }
  m_wake.notify_one();
}

bool NotifyThread::DueLocked() const {
  // A job due at 0.6 runs when the clock reads 0.5999999. One due at kNow runs at any reading,
  // even before the first Publish.
  return std::any_of(m_jobs.begin(), m_jobs.end(), [&](const Job& j) { return j.due <= m_now + kEpsilon; });
}

void NotifyThread::Publish(double now) {
  std::unique_lock lock(m_mutex);
  m_now = now;
  if (!m_thread.joinable()) {
    while (!m_stop && DueLocked()) {
      std::function<void()> work = TakeEarliestLocked();
      lock.unlock();
      work();
      work = nullptr;
      lock.lock();
    }
    return;
  }
  if (m_stop || (!m_busy && !DueLocked())) return;
  m_wake.notify_one();
  m_idle.wait_for(lock, std::chrono::seconds(1), [&] { return m_stop || (!m_busy && !DueLocked()); });
}

size_t NotifyThread::Pending() const {
  std::lock_guard lock(m_mutex);
  return m_jobs.size();
}

std::function<void()> NotifyThread::TakeEarliestLocked() {
  // The earliest due job first; ties in the order given.
  auto it = std::min_element(m_jobs.begin(), m_jobs.end(), [](const Job& a, const Job& b) {
    return a.due < b.due || (a.due == b.due && a.seq < b.seq);
  });
  std::function<void()> work = std::move(it->work);
  m_jobs.erase(it);
  return work;
}

void NotifyThread::Run() {
  std::unique_lock lock(m_mutex);
  while (true) {
    m_wake.wait(lock, [&] { return m_stop || DueLocked(); });
    if (m_stop) break;
    std::function<void()> work = TakeEarliestLocked();
    m_busy = true;
    lock.unlock();
    work();
    work = nullptr;
    lock.lock();
    m_busy = false;
    if (!DueLocked()) m_idle.notify_all();
  }
  m_idle.notify_all();
}

}  // namespace sdk
