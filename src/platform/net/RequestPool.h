#pragma once
// The worker threads a web backend runs its requests on: jobs in order of
// arrival, threads started as work comes (up to the pool's size), each
// completion handed back through the main-thread queue. Destroying the pool
// drops the jobs not started and the completions of those still running
// (`stopping()` tells a long job to give up).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Web.h"

namespace platform {

class RequestPool {
 public:
  struct Job {
    std::shared_ptr<engine::WebRequest> request;
    engine::WebRequest::Spec spec;
    std::string localFile;  // a packed copy, when the address names one
  };
  using Runner = std::function<engine::WebRequest::Response(const Job&)>;

  RequestPool(Runner run, size_t threads);
  ~RequestPool();
  RequestPool(const RequestPool&) = delete;
  RequestPool& operator=(const RequestPool&) = delete;

  // The job for `request`, or false after completing it at once with the
  // reason its address is refused.
  static bool Admit(std::shared_ptr<engine::WebRequest>& request, Job& job);
  // Completes `request` with a failure, through the main-thread queue.
  static void Fail(std::shared_ptr<engine::WebRequest> request, std::string error);

  void Add(Job job);
  const std::atomic<bool>& stopping() const { return m_stopping; }

 private:
  void Worker();

  Runner m_run;
  size_t m_wanted;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Job> m_jobs;
  std::atomic<bool> m_stopping{false};
  std::vector<std::thread> m_threads;
};

}  // namespace platform
