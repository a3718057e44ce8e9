#pragma once
// The engine's one worker pool, in the manner of Chromium's base/ thread pool.
//
// Work that would hold up a frame (a download, a picture or a batch of text
// to decode, a sound device or a video to open) is posted as a task. What it
// produces comes back as a reply that runs on the main thread, through the
// main-thread queue, at the start of a later frame. A task touches no scene
// object and no engine state beyond what it was handed; it never logs (its
// reply does) and never waits for the main thread.
//
//   engine::TaskGroup m_tasks;  // the owner's last member: it goes first
//   m_tasks.PostTaskAndReply([path] { return Decode(path); },
//                            [this](Picture p) { Show(std::move(p)); });
//
// - Every task belongs to a TaskGroup, held by what posted it. Cancel(), and
//   the group's destructor, drops the group's tasks not yet started and its
//   replies not yet run (letting go of what they hold at once), and waits
//   for those running: a reply never reaches
//   a destroyed owner, a task never outlives what it reads. A long task
//   polls the group's CancelFlag to give up early. After Cancel the group
//   takes new tasks again.
// - Traits: a task that waits on the outside world (the network, a pipe, a
//   device) is posted with kMayBlock and gets a thread of its own when none
//   is free (at most kMaxBlocking at once); the others share one thread per
//   core. Three stalled downloads never hold up a picture.
// - Order: tasks of one kind start in the order they were posted; two tasks
//   may run at once, even of one group.
// - Without threads (the browser build, or SetThreaded(false)) every task
//   runs on the main thread between frames: Engine::Step runs the tasks
//   posted before it, then drains the queue, so a reply still comes in the
//   frame after its task was posted.
// - Settle lets the main thread wait (bounded) for a group's tasks, as a
//   frame waits for the pictures it shows first.
// - A task's large buffers (pictures) are best made by the main thread, or
//   in pages of their own: glibc keeps up to its trim threshold (measured
//   here: 4-8 MB) of what a thread once allocated in that thread's arena
//   after it is freed, once for every pool thread that ever did.
// - Threads start as work comes and stay until the program ends. They run
//   below the main thread (nice 10 on Linux): a frame comes first.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "engine/MainThreadQueue.h"

namespace engine {

struct TaskTraits {
  bool mayBlock = false;
};
inline constexpr TaskTraits kMayBlock{true};

class WorkerPool {
 public:
  static constexpr int kMaxBlocking = 16;
  static constexpr int kNice = 10;
  // Threads (the default where the platform has them) or inline.
  static void SetThreaded(bool threaded);
  static bool threaded();
  // Main thread, once a frame: runs the inline tasks posted before it.
  static void RunInline();
};

class TaskGroup {
 public:
  struct State;
  // What a task holds to learn that its group was cancelled.
  class CancelFlag {
   public:
    bool IsSet() const;

   private:
    friend class TaskGroup;
    explicit CancelFlag(std::shared_ptr<const State> s) : m_state(std::move(s)) {}
    std::shared_ptr<const State> m_state;
  };

  TaskGroup();
  ~TaskGroup();
  TaskGroup(const TaskGroup&) = delete;
  TaskGroup& operator=(const TaskGroup&) = delete;

  void PostTask(std::function<void()> task, TaskTraits traits = {});
  // `reply(task())` on the main thread, unless the group is cancelled first.
  template <class Task, class Reply>
  void PostTaskAndReply(Task task, Reply reply, TaskTraits traits = {});

  // Main thread: waits at most `seconds` for the group's tasks (without
  // threads: runs them now), then runs the replies they left at once rather
  // than at the next frame's drain. True when none is left queued or running.
  // For a frame that must not be shown without what its tasks make.
  bool Settle(double seconds);

  // Any thread, but never from one of the group's own tasks.
  void Cancel();
  CancelFlag cancelFlag() const { return CancelFlag(m_state); }
  // Tasks of this group queued or running.
  int outstanding() const;

 private:
  // Keeps `reply` for the main thread (the queue's next drain, or Settle),
  // dropped there if `group` is cancelled by then.
  static void PostReply(const std::shared_ptr<State>& group, std::function<void()> reply);
  static void RunReplies(const std::shared_ptr<State>& group);
  void CancelAndWait();
  std::shared_ptr<State> m_state;
};

template <class Task, class Reply>
void TaskGroup::PostTaskAndReply(Task task, Reply reply, TaskTraits traits) {
  using Result = std::invoke_result_t<Task&>;
  auto self = m_state;
  PostTask(
      [self, task = std::move(task), reply = std::move(reply)]() mutable {
        if constexpr (std::is_void_v<Result>) {
          task();
          PostReply(self, std::move(reply));
        } else {
          // Boxed: the queue's work must be copyable, the result need not be.
          auto result = std::make_shared<Result>(task());
          PostReply(self, [reply = std::move(reply), result]() mutable { reply(std::move(*result)); });
        }
      },
      traits);
}

}  // namespace engine
