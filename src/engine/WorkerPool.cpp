// The engine's worker pool; see WorkerPool.h.
#include "engine/WorkerPool.h"

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <thread>
#include <vector>

namespace engine {

struct TaskGroup::State {
  std::atomic<bool> canceled{false};
  mutable std::mutex mutex;
  std::condition_variable idle;
  int outstanding = 0;                         // queued or running
  std::vector<std::function<void()>> replies;  // delivered, not yet run
};

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

// The cores this process may run on (taskset, a container's share), not
// every core of the machine: a thread beyond them only waits, and keeps a
// heap arena of its own.
int UsableCores() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return int(std::thread::hardware_concurrency());
}

struct Job {
  std::shared_ptr<TaskGroup::State> group;
  std::function<void()> run;
  uint64_t seq = 0;  // in the pool
};

void Finish(TaskGroup::State& group, int jobs) {
  std::lock_guard lock(group.mutex);
  group.outstanding -= jobs;
  if (group.outstanding == 0) group.idle.notify_all();
}

void Run(Job& job) {
  if (!job.group->canceled.load()) job.run();
  job.run = nullptr;  // what it captured goes before the group hears it is done
  Finish(*job.group, 1);
}

class Pool {
 public:
  ~Pool() {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(m_mutex);
      m_stopping = true;
      for (auto* q : {&m_cpu, &m_blocking, &m_inline}) {
        for (Job& j : *q) Finish(*j.group, 1);
        q->clear();
      }
      threads.swap(m_threads);
    }
    m_wake.notify_all();
    for (auto& t : threads) t.join();
  }

  void Post(Job job, bool mayBlock) {
    std::lock_guard lock(m_mutex);
    job.seq = ++m_seq;
    if (!m_threaded || m_stopping) {
      m_inline.push_back(std::move(job));
      return;
    }
    (mayBlock ? m_blocking : m_cpu).push_back(std::move(job));
    // Every idle thread takes one job it may run; more such jobs than idle
    // threads start one more.
    if (Runnable() > m_idle && int(m_threads.size()) < m_cpuSlots + WorkerPool::kMaxBlocking)
      m_threads.emplace_back([this] { Work(); });
    else
      m_wake.notify_one();
  }

  void RunInline() {
    uint64_t last;
    {
      std::lock_guard lock(m_mutex);
      last = m_seq;
    }
    // One at a time: a task may post more (those wait for the next frame)
    // or cancel a group whose tasks are still queued here.
    for (;;) {
      Job job;
      {
        std::lock_guard lock(m_mutex);
        if (m_inline.empty() || m_inline.front().seq > last) return;
        job = std::move(m_inline.front());
        m_inline.pop_front();
      }
      Run(job);
    }
  }

  // Main thread, inline: runs the group's queued jobs now.
  void RunGroup(const TaskGroup::State* group) {
    for (;;) {
      Job job;
      {
        std::lock_guard lock(m_mutex);
        auto it =
            std::find_if(m_inline.begin(), m_inline.end(), [group](const Job& j) { return j.group.get() == group; });
        if (it == m_inline.end()) return;
        job = std::move(*it);
        m_inline.erase(it);
      }
      Run(job);
    }
  }

  // The group's queued jobs go unrun.
  void Drop(const TaskGroup::State* group) {
    int dropped = 0;
    std::vector<Job> gone;  // released outside the lock
    {
      std::lock_guard lock(m_mutex);
      for (auto* q : {&m_cpu, &m_blocking, &m_inline}) {
        auto mine = [group](const Job& j) { return j.group.get() == group; };
        auto it = std::stable_partition(q->begin(), q->end(), [&](const Job& j) { return !mine(j); });
        for (auto g = it; g != q->end(); ++g) gone.push_back(std::move(*g));
        dropped += int(q->end() - it);
        q->erase(it, q->end());
      }
    }
    if (dropped > 0) Finish(*gone.front().group, dropped);
  }

  void SetThreaded(bool threaded) {
    std::lock_guard lock(m_mutex);
    m_threaded = threaded;
  }
  bool threaded() {
    std::lock_guard lock(m_mutex);
    return m_threaded;
  }

 private:
  // Queued jobs that a free thread could start now.
  int Runnable() const {
    return std::min<int>(int(m_blocking.size()), WorkerPool::kMaxBlocking - m_runningBlocking) +
           std::min<int>(int(m_cpu.size()), std::max(0, m_cpuSlots - m_runningCpu));
  }

  void Work() {
#ifdef __linux__
    // Below the main thread, as a browser's background work is: on two
    // cores a frame comes before a task (opening the sound device costs
    // 100 ms of processor with no device to find).
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), WorkerPool::kNice);
#endif
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
      std::deque<Job>* from = nullptr;
      int* running = nullptr;
      if (m_runningBlocking < WorkerPool::kMaxBlocking && !m_blocking.empty()) {
        from = &m_blocking;
        running = &m_runningBlocking;
      } else if (m_runningCpu < m_cpuSlots && !m_cpu.empty()) {
        from = &m_cpu;
        running = &m_runningCpu;
      }
      if (!from) {
        ++m_idle;
        m_wake.wait(lock);
        --m_idle;
        continue;
      }
      Job job = std::move(from->front());
      from->pop_front();
      ++*running;
      lock.unlock();
      Run(job);
      lock.lock();
      --*running;
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Job> m_cpu, m_blocking, m_inline;
  std::vector<std::thread> m_threads;
  const int m_cpuSlots = std::max(2, UsableCores());
  int m_runningCpu = 0, m_runningBlocking = 0, m_idle = 0;
  uint64_t m_seq = 0;
  bool m_threaded = kHasThreads;
  bool m_stopping = false;
};

Pool& P() {
  static Pool pool;
  return pool;
}

}  // namespace

void WorkerPool::SetThreaded(bool threaded) { P().SetThreaded(threaded && kHasThreads); }
bool WorkerPool::threaded() { return P().threaded(); }
void WorkerPool::RunInline() { P().RunInline(); }

bool TaskGroup::CancelFlag::IsSet() const { return m_state->canceled.load(); }

// The pool is made first, so it outlives even a group held in a static.
TaskGroup::TaskGroup() : m_state(std::make_shared<State>()) { P(); }

TaskGroup::~TaskGroup() { CancelAndWait(); }

void TaskGroup::PostTask(std::function<void()> task, TaskTraits traits) {
  {
    std::lock_guard lock(m_state->mutex);
    ++m_state->outstanding;
  }
  P().Post(Job{m_state, std::move(task)}, traits.mayBlock);
}

void TaskGroup::PostReply(const std::shared_ptr<State>& group, std::function<void()> reply) {
  {
    std::lock_guard lock(group->mutex);
    group->replies.push_back(std::move(reply));
  }
  MainThreadQueue::Post([group] { RunReplies(group); });
}

void TaskGroup::RunReplies(const std::shared_ptr<State>& group) {
  std::vector<std::function<void()>> replies;
  {
    std::lock_guard lock(group->mutex);
    replies.swap(group->replies);
  }
  // A reply may cancel its own group: the rest then go unrun.
  for (auto& reply : replies)
    if (!group->canceled.load()) reply();
}

bool TaskGroup::Settle(double seconds) {
  if (!P().threaded()) P().RunGroup(m_state.get());
  bool idle;
  {
    std::unique_lock lock(m_state->mutex);
    idle = m_state->idle.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)),
                                  [this] { return m_state->outstanding == 0; });
  }
  const auto state = m_state;  // a reply may Cancel, which replaces it
  RunReplies(state);
  return idle;
}

void TaskGroup::CancelAndWait() {
  m_state->canceled = true;
  P().Drop(m_state.get());
  std::vector<std::function<void()>> replies;  // dropped by the canceller, not a worker
  std::unique_lock lock(m_state->mutex);
  m_state->idle.wait(lock, [this] { return m_state->outstanding == 0; });
  replies.swap(m_state->replies);
  lock.unlock();
}

void TaskGroup::Cancel() {
  CancelAndWait();
  m_state = std::make_shared<State>();
}

int TaskGroup::outstanding() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->outstanding;
}

}  // namespace engine
