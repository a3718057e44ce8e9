#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Compat.h"

namespace engine {

class Component;
struct RoutineState;

// A timed routine: a coroutine that waits and resumes frame by frame. A
// Routine value only holds the suspended frame; nothing runs until a
// component starts it with StartRoutine (its first step then runs at once).
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  explicit Routine(Handle h) : m_handle(h) {}
  Handle m_handle;
  friend class RoutineScheduler;
};

enum class WaitKind { None, Frame, Seconds, Until, Routine };

struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double deadline = 0;
  uint64_t suspendFrame = 0;
  std::function<bool()> until;
  std::weak_ptr<RoutineState> awaited;
  bool stopped = false;
  bool done = false;
  bool running = false;
};

// Names a started routine. Empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : m_state(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return !m_state.expired(); }

  // co_await handle: waits until that routine has ended.
  bool await_ready() const { return !IsRunning(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}

 private:
  std::weak_ptr<RoutineState> m_state;
  friend class RoutineScheduler;
};

// co_await WaitForSeconds{s}: resumes on the first frame whose clock has
// reached the deadline; 0 or less waits one frame.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitUntil{pred}: checked once per frame; does not wait when
// already true.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAllOf(const Component* owner);
  // Resumes every routine whose wait is over, in start order.
  void Pump();
  void Clear();
  size_t RunningCount() const;

 private:
  void Resume(RoutineState& state);
  void Collect();
  std::vector<std::shared_ptr<RoutineState>> m_states;
  int m_pumpDepth = 0;
};

}  // namespace engine
