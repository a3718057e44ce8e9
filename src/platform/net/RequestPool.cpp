// Worker threads of the web backends; see RequestPool.h.
#include "platform/net/RequestPool.h"

#include "engine/MainThreadQueue.h"

namespace platform {

// Keeps jobs in a queue under a mutex and runs them on at most m_wanted threads, with Add starting
// one per job until that number is reached. A worker takes the oldest job, runs it without holding
// the lock and posts the completion to the main thread. It looks at the stop flag before taking a
// job and again after running it.
RequestPool::RequestPool(Runner run, size_t threads) : m_run(std::move(run)), m_wanted(threads < 1 ? 1 : threads) {}

RequestPool::~RequestPool() {
  {
    std::lock_guard lock(m_mutex);
    // Set under the lock, so a worker about to sleep cannot miss the wake-up and hang the join.
    m_stopping = true;
    m_jobs.clear();
  }
  m_wake.notify_all();
  for (auto& t : m_threads) t.join();
}

// The caller's pointer is empty afterwards either way, moved into the job or into Fail.
bool RequestPool::Admit(std::shared_ptr<engine::WebRequest>& request, Job& job) {
  job.spec = request->spec();
  std::string why;
  if (!engine::WebRequest::Accepts(job.spec.url, job.localFile, why)) {
    Fail(std::move(request), why);
    return false;
  }
  job.request = std::move(request);
  return true;
}

void RequestPool::Fail(std::shared_ptr<engine::WebRequest> request, std::string error) {
  engine::WebRequest::Response r;
  r.error = std::move(error);
  engine::MainThreadQueue::Post([request, r]() mutable { request->Complete(std::move(r)); });
}

void RequestPool::Add(Job job) {
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    if (m_threads.size() < m_wanted) m_threads.emplace_back([this] { Worker(); });
  }
  m_wake.notify_one();
}

void RequestPool::Worker() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
      if (m_stopping) return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    engine::WebRequest::Response r = m_run(job);
    if (m_stopping) return;
    // The request (and its last reference) goes back to the main thread.
    engine::MainThreadQueue::Post(
        [req = std::move(job.request), r = std::move(r)]() mutable { req->Complete(std::move(r)); });
  }
}

}  // namespace platform
