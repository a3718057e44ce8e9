// The worker pool on real threads, and inline as in the browser build; the
// main-thread queue its replies come through.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/WorkerPool.h"

namespace {

using engine::MainThreadQueue;
using engine::TaskGroup;
using engine::WorkerPool;

// Drains the queue until `done` holds; false after a generous bound.
template <class Done>
bool DrainUntil(Done done) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    MainThreadQueue::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Holds a task until released (or its group is cancelled).
struct Gate {
  std::atomic<bool> open{false};
  std::atomic<int> waiting{0};
  void Wait(const TaskGroup::CancelFlag& cancel) {
    ++waiting;
    while (!open && !cancel.IsSet()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

class WorkerPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThreadQueue::Clear();
    WorkerPool::SetThreaded(true);
  }
  void TearDown() override {
    WorkerPool::SetThreaded(true);
    MainThreadQueue::Clear();
  }
};

TEST_F(WorkerPoolTest, ATaskRunsOnAWorkerAndItsReplyOnTheMainThread) {
  TaskGroup tasks;
  const auto main = std::this_thread::get_id();
  std::thread::id ranOn, repliedOn;
  int nice = 0;
  std::unique_ptr<int> got;
  tasks.PostTaskAndReply(
      [&ranOn, &nice] {
        ranOn = std::this_thread::get_id();
        nice = getpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)));
        return std::make_unique<int>(42);  // a result that only moves
      },
      [&](std::unique_ptr<int> r) {
        repliedOn = std::this_thread::get_id();
        got = std::move(r);
      });
  ASSERT_TRUE(DrainUntil([&] { return got != nullptr; }));
  EXPECT_EQ(*got, 42);
  EXPECT_NE(ranOn, main);
  EXPECT_EQ(repliedOn, main);
  EXPECT_EQ(tasks.outstanding(), 0);
  // Below the main thread: a frame comes first.
  EXPECT_EQ(nice, std::min(19, getpriority(PRIO_PROCESS, 0) + WorkerPool::kNice));
}

TEST_F(WorkerPoolTest, CancelWaitsForRunningTasksAndDropsTheRestAndTheirReplies) {
  auto tasks = std::make_unique<TaskGroup>();
  Gate gate;
  std::atomic<int> ran{0};
  int replies = 0;
  // One that has finished, its reply still in the queue.
  tasks->PostTaskAndReply([&ran] { ++ran; }, [&replies] { ++replies; });
  ASSERT_TRUE(DrainUntil([&] { return ran == 1; }));
  // One running, held until the cancel.
  auto flag = tasks->cancelFlag();
  tasks->PostTaskAndReply([&gate, flag] { gate.Wait(flag); }, [&replies] { ++replies; }, engine::kMayBlock);
  while (gate.waiting == 0) std::this_thread::yield();
  // Many queued behind work that fills every thread for processor work.
  std::vector<std::unique_ptr<TaskGroup>> busy;
  Gate hold;
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i) {
    busy.push_back(std::make_unique<TaskGroup>());
    busy.back()->PostTask([&hold, f = busy.back()->cancelFlag()] { hold.Wait(f); });
  }
  for (int i = 0; i < 20; ++i) tasks->PostTaskAndReply([&ran] { ++ran; }, [&replies] { ++replies; });

  tasks->Cancel();  // returns once the held task saw its flag
  EXPECT_TRUE(flag.IsSet());
  EXPECT_EQ(tasks->outstanding(), 0);
  hold.open = true;
  busy.clear();
  MainThreadQueue::Drain();
  EXPECT_EQ(replies, 0);
  EXPECT_EQ(ran, 1);

  // The group takes work again, with a flag of its own.
  EXPECT_FALSE(tasks->cancelFlag().IsSet());
  tasks->PostTaskAndReply([] {}, [&replies] { ++replies; });
  ASSERT_TRUE(DrainUntil([&] { return replies == 1; }));
  tasks.reset();
}

// What a dropped reply holds goes with its group, not at the next drain:
// at exit there is none, and a video stream left in the queue kept its
// reader task blocked while the pool waited for it.
TEST_F(WorkerPoolTest, ADestroyedGroupsRepliesNeverRunAndWhatTheyHoldGoesWithIt) {
  bool replied = false;
  std::weak_ptr<int> result;
  {
    TaskGroup tasks;
    tasks.PostTaskAndReply(
        [&result] {
          auto r = std::make_shared<int>(1);
          result = r;
          return r;
        },
        [&replied](std::shared_ptr<int>) { replied = true; });
    while (tasks.outstanding() > 0) std::this_thread::yield();
    EXPECT_FALSE(result.expired());
  }
  EXPECT_TRUE(result.expired());
  MainThreadQueue::Drain();
  EXPECT_FALSE(replied);
}

TEST_F(WorkerPoolTest, BlockingTasksNeverHoldUpTheOthers) {
  // As many blocking tasks as may run at once, all held until every one
  // has started: each got a thread, none took the processor work's.
  const int blockers = WorkerPool::kMaxBlocking;
  TaskGroup blocking, work;
  std::atomic<int> started{0};
  Gate gate;
  auto flag = blocking.cancelFlag();
  for (int i = 0; i < blockers; ++i)
    blocking.PostTask(
        [&started, &gate, flag] {
          ++started;
          gate.Wait(flag);
        },
        engine::kMayBlock);
  // Meanwhile processor work still runs.
  int done = 0;
  for (int i = 0; i < 8; ++i) work.PostTaskAndReply([] { return 1; }, [&done](int n) { done += n; });
  ASSERT_TRUE(DrainUntil([&] { return done == 8 && started == blockers; }));
  gate.open = true;
  blocking.Cancel();
}

TEST_F(WorkerPoolTest, WithoutThreadsTasksRunBetweenFramesAndReplyInTheSameFrame) {
  WorkerPool::SetThreaded(false);
  ASSERT_FALSE(WorkerPool::threaded());
  engine::Scene scene;
  TaskGroup tasks;
  const auto main = std::this_thread::get_id();
  std::vector<std::string> events;
  tasks.PostTaskAndReply(
      [&] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        events.push_back("task");
        // Posted while the pool runs: waits for the next frame.
        tasks.PostTask([&events] { events.push_back("second task"); });
        return 7;
      },
      [&events](int n) { events.push_back("reply " + std::to_string(n)); });
  EXPECT_TRUE(events.empty());  // not at once: between frames
  engine::Engine::Frame(scene, 1 / 60.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"task", "reply 7"}));
  engine::Engine::Frame(scene, 1 / 60.0f);
  EXPECT_EQ(events.back(), "second task");

  // Cancelling drops what has not run yet.
  bool ran = false;
  tasks.PostTask([&ran] { ran = true; });
  EXPECT_EQ(tasks.outstanding(), 1);
  tasks.Cancel();
  engine::Engine::Frame(scene, 1 / 60.0f);
  EXPECT_FALSE(ran);
  EXPECT_EQ(tasks.outstanding(), 0);
}

// What a frame that waits for its pictures relies on, with threads and
// without: Settle runs the group's replies at once, each only once, and
// leaves other groups' replies to the queue.
TEST_F(WorkerPoolTest, SettleWaitsForTheGroupsTasksAndRunsOnlyTheirRepliesOnce) {
  for (bool threaded : {true, false}) {
    WorkerPool::SetThreaded(threaded);
    TaskGroup mine, other;
    std::vector<std::string> replies;
    for (int i = 0; i < 3; ++i)
      mine.PostTaskAndReply([i] { return i; }, [&replies](int n) { replies.push_back("mine " + std::to_string(n)); });
    other.PostTaskAndReply([] { return 0; }, [&replies](int) { replies.push_back("other"); });
    ASSERT_TRUE(mine.Settle(20)) << threaded;
    EXPECT_EQ(mine.outstanding(), 0);
    std::sort(replies.begin(), replies.end());  // the tasks ran side by side
    EXPECT_EQ(replies, (std::vector<std::string>{"mine 0", "mine 1", "mine 2"})) << threaded;
    ASSERT_TRUE(DrainUntil([&] {
      if (!threaded) WorkerPool::RunInline();
      return replies.size() == 4;
    }));
    EXPECT_EQ(replies.back(), "other");
    MainThreadQueue::Drain();
    EXPECT_EQ(replies.size(), 4u) << "none ran twice";
  }
}

TEST_F(WorkerPoolTest, SettleGivesUpAfterItsBoundAndTheReplyStillComesLater) {
  TaskGroup tasks;
  Gate gate;
  bool replied = false;
  tasks.PostTaskAndReply([&gate, flag = tasks.cancelFlag()] { gate.Wait(flag); }, [&replied] { replied = true; });
  EXPECT_FALSE(tasks.Settle(0));
  EXPECT_FALSE(replied);
  gate.open = true;
  EXPECT_TRUE(DrainUntil([&] { return replied; }));
}

TEST(MainThreadQueueTest, ADrainOrAClearInsideADrainIsSafe) {
  MainThreadQueue::Clear();
  std::vector<std::string> ran;
  MainThreadQueue::Post([&] {
    ran.push_back("a");
    MainThreadQueue::Post([&] { ran.push_back("posted by a"); });
    MainThreadQueue::Drain();  // runs what a posted, not a second a or b
  });
  MainThreadQueue::Post([&] {
    ran.push_back("b");
    MainThreadQueue::Post([&] { ran.push_back("posted by b"); });
    MainThreadQueue::Clear();  // drops what b posted; c was taken already
  });
  MainThreadQueue::Post([&] { ran.push_back("c"); });
  MainThreadQueue::Drain();
  MainThreadQueue::Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "posted by a", "b", "c"}));
}

}  // namespace
