/*
 * Drives coroutine routines through a small probe component that logs a step each time one of its
 * bodies gets past a wait, often with the frame number, so a test can compare the whole log. The
 * fixture puts the probe on an object and awakens it, which leaves the clock at frame 0. From then
 * on time moves only when a test calls Frames or Advance. Starting a routine runs its body up to
 * the first wait inside the call, and several tests rely on that order.
 */
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Routine.h"

using namespace engine;

namespace {

struct Probe : Component {
  std::vector<std::string> steps;
  // Filled in by the test from what StartRoutine returns. The first step has already run by then,
  // so a body may read it only after its first wait.
  RoutineHandle self;

  Routine Seconds(float s) {
    steps.push_back("begin");
    co_await WaitForSeconds{s};
    steps.push_back("after@" + std::to_string(Time::frameCount()));
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back("f" + std::to_string(Time::frameCount()));
      co_await NextFrame{};
    }
    steps.push_back("end@" + std::to_string(Time::frameCount()));
  }
  Routine StopsItself() {
    steps.push_back("a");
    co_await NextFrame{};
    StopRoutine(self);
    steps.push_back("b");  // runs: stopping takes effect at the next wait
    co_await NextFrame{};
    steps.push_back("never");
  }
  // Takes a pointer because the parent's handle is not stored yet when the child starts. It is
  // read one frame later, once the test has assigned it.
  Routine Child(RoutineHandle* parent) {
    steps.push_back("child");
    co_await NextFrame{};
    if (parent) StopRoutine(*parent);
    co_await NextFrame{};
    steps.push_back("child-end");
  }
  Routine Parent(RoutineHandle* parent, bool childStopsParent) {
    steps.push_back("parent");
    // The child is started as a routine of its own, so it can go on to its end after the parent
    // that awaits it has been stopped.
    co_await StartRoutine(Child(childStopsParent ? parent : nullptr));
    steps.push_back("parent-end@" + std::to_string(Time::frameCount()));
  }
  Routine Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    steps.push_back("until@" + std::to_string(Time::frameCount()));
  }
};

class RoutineTest : public TestWorld {
 protected:
  Probe* probe = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    probe = Make("probe")->AddComponent<Probe>();
    Awaken();
  }
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
  probe->StartRoutine(probe->Seconds(1));
  ASSERT_EQ(probe->steps.size(), 1u);
  EXPECT_EQ(probe->steps[0], "begin");
}

// A frame lasts 1/60 s, about 0.0167. A wait of 0.01 s is over at frame 1, while 0.02 s has not
// passed there and resumes at frame 2.
TEST_F(RoutineTest, SecondsResumeOnFirstFrameThatReachesDeadline) {
  struct Case {
    float seconds;
    int resumeFrame;
  };
  // 0.5 s at 60 fps is exactly frame 30; 0 and negatives wait one frame.
  for (Case c : {Case{0.5f, 30}, Case{0.0f, 1}, Case{-1.0f, 1}, Case{0.01f, 1}, Case{1.0f / 60, 1}, Case{0.02f, 2}}) {
    SetUp();
    probe->StartRoutine(probe->Seconds(c.seconds));
    Frames(c.resumeFrame - 1);
    EXPECT_EQ(probe->steps.size(), 1u) << c.seconds;
    Frames(1);
    ASSERT_EQ(probe->steps.size(), 2u) << c.seconds;
    EXPECT_EQ(probe->steps[1], "after@" + std::to_string(c.resumeFrame)) << c.seconds;
    TearDown();
  }
  // The last case tore its world down and gtest calls TearDown once more after the body, so a
  // world has to exist again.
  SetUp();
}

TEST_F(RoutineTest, OneFrameWaitsResumeEachFrame) {
  probe->StartRoutine(probe->Frames(3));
  Frames(3);
  EXPECT_EQ(probe->steps, (std::vector<std::string>{"f0", "f1", "f2", "end@3"}));
}

TEST_F(RoutineTest, StopFromOutsideEndsAtOnce) {
  auto h = probe->StartRoutine(probe->Seconds(0.1f));
  EXPECT_TRUE(h.IsRunning());
  probe->StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  // Runs well past the 0.1 s deadline to show that the stopped wait does not resume.
  Advance(1);
  EXPECT_EQ(probe->steps.size(), 1u);
  EXPECT_EQ(scene().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopFromInsideItself) {
  probe->self = probe->StartRoutine(probe->StopsItself());
  Frames(5);
  EXPECT_EQ(probe->steps, (std::vector<std::string>{"a", "b"}));
}

// The child passes its waits on frames 1 and 2, and the parent resumes in the same frame in which
// the child ends.
TEST_F(RoutineTest, ParentWaitsForChild) {
  probe->self = probe->StartRoutine(probe->Parent(&probe->self, false));
  EXPECT_EQ(probe->steps, (std::vector<std::string>{"parent", "child"}));
  Frames(2);
  EXPECT_EQ(probe->steps, (std::vector<std::string>{"parent", "child", "child-end", "parent-end@2"}));
}

TEST_F(RoutineTest, ChildCanStopTheParentItIsAwaitedBy) {
  probe->self = probe->StartRoutine(probe->Parent(&probe->self, true));
  Frames(4);
  EXPECT_EQ(probe->steps, (std::vector<std::string>{"parent", "child", "child-end"}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameAndSkipsWhenTrue) {
  bool flag = false;
  probe->StartRoutine(probe->Until(&flag));
  Frames(3);
  EXPECT_TRUE(probe->steps.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(probe->steps, (std::vector<std::string>{"until@4"}));
  // The flag is already true, so the body runs to its end inside the call and logs frame 4 a
  // second time without another frame.
  probe->StartRoutine(probe->Until(&flag));
  EXPECT_EQ(probe->steps.back(), "until@4");
  EXPECT_EQ(probe->steps.size(), 2u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
  auto h = probe->StartRoutine(probe->Seconds(0.1f));
  probe->gameObject()->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  probe->gameObject()->SetActive(true);
  // Activating the object again does not revive the routine: the log still holds just "begin".
  Advance(1);
  EXPECT_EQ(probe->steps.size(), 1u);

  h = probe->StartRoutine(probe->Seconds(0.1f));
  scene().Destroy(probe->gameObject());
  EXPECT_FALSE(h.IsRunning());
  Advance(1);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
  probe->StartRoutine(probe->Seconds(0.1f));
  probe->SetEnabled(false);
  Advance(0.2f);
  EXPECT_EQ(probe->steps.size(), 2u);
}

// Not even the first step runs: the handle converts to false and the log stays empty.
TEST_F(RoutineTest, StartOnInactiveOwnerDoesNothingAndWarns) {
  probe->gameObject()->SetActive(false);
  auto h = probe->StartRoutine(probe->Seconds(0.1f));
  EXPECT_FALSE(h);
  EXPECT_TRUE(probe->steps.empty());
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "inactive"));
}

// Calling the coroutine only creates it. Nothing is logged before StartRoutine, and a Routine that
// goes out of scope unstarted is simply dropped.
TEST_F(RoutineTest, UnstartedRoutineNeverRuns) {
  { Routine r = probe->Seconds(0.1f); }
  Advance(1);
  EXPECT_TRUE(probe->steps.empty());
}

}  // namespace
