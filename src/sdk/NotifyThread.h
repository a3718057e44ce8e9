#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk {

// The thread a stand-in SDK raises its notifications on, as a phone SDK does
// from threads of its own. Jobs fall due on the game clock, which the main
// thread publishes once a frame; a job due "now" runs as soon as the thread
// wakes. Handlers that run here must only post to the main-thread queue.
// Where the engine's pool has no threads (the browser), there is no thread
// either: Publish runs the jobs due.
class NotifyThread {
 public:
  static constexpr double kNow = -std::numeric_limits<double>::infinity();

  NotifyThread();
  ~NotifyThread();
  NotifyThread(const NotifyThread&) = delete;
  NotifyThread& operator=(const NotifyThread&) = delete;

  // Any thread. Jobs with the same due time run in the order they were given.
  void At(double due, std::function<void()> job);
  void Soon(std::function<void()> job) { At(kNow, std::move(job)); }

  // Main thread, once a frame: the game clock reads `now`. Then waits (at
  // most a second) until every job due by then has run, so what the worker
  // raised in this frame reaches the main-thread queue before the next one.
  void Publish(double now);
  // Jobs not yet run (tests).
  size_t Pending() const;
  // Ends the thread; jobs not yet due are dropped.
  void Stop();

 private:
  struct Job {
    double due;
    uint64_t seq;
    std::function<void()> work;
  };
  void Run();
  bool DueLocked() const;
  std::function<void()> TakeEarliestLocked();

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::vector<Job> m_jobs;
  double m_now = kNow;
  uint64_t m_seq = 0;
  bool m_busy = false;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace sdk
