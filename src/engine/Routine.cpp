/*
 * Steps coroutines across frames. When a routine awaits something, the awaiter's await_suspend
 * writes the kind of wait and its data into the shared RoutineState, and Pump later reads them to
 * decide whether to resume it. Start runs the first step at once; later steps come from Pump or
 * from the end of an awaited routine. Stopping or finishing only sets flags, and the coroutine
 * frame lives on until Collect, at the end of the outermost Pump, or Clear destroys it.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// Float sums of 1/60 s drift by a few ulps; a deadline is met within this.
static constexpr double kTimeEpsilon = 1e-6;

// Rethrows to learn the type. The exception ends here, so the routine goes on to its final
// suspend, counts as done and releases its waiters as a normal return would.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown error");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_handle) m_handle.destroy();
    m_handle = std::exchange(other.m_handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

// A handle outlives its routine: once Collect drops the state, lock() gives null and this reads as
// not running.
bool RoutineHandle::IsRunning() const {
  auto s = m_state.lock();
  return s && !s->done && !s->stopped;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
  RoutineState* st = h.promise().state;
  st->wait = WaitKind::Routine;
  st->awaited = m_state;
  st->suspendFrame = Time::frameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineState* st = h.promise().state;
  st->wait = seconds <= 0 ? WaitKind::Frame : WaitKind::Seconds;
  // At clock 10.0 with 0.5 s the deadline is 10.5; with kTimeEpsilon a later frame at 10.4999995
  // already meets it.
  st->deadline = Time::timeAsDouble() + seconds;
  st->suspendFrame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineState* st = h.promise().state;
  st->wait = WaitKind::Frame;
  st->suspendFrame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineState* st = h.promise().state;
  st->wait = WaitKind::Until;
  st->until = std::move(predicate);
  st->suspendFrame = Time::frameCount();
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.m_handle) return {};
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" +
                 (owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?")) + "' is inactive!");
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  // Takes the frame out of the parameter, whose destructor would otherwise destroy it on return.
  state->handle = std::exchange(routine.m_handle, {});
  state->owner = owner;
  // Must be set before Resume, since the first co_await reads this pointer.
  state->handle.promise().state = state.get();
  m_states.push_back(state);
  RoutineHandle handle{state};
  Resume(*state);
  return handle;
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.wait = WaitKind::None;
  state.until = nullptr;
  state.running = true;
  state.handle.resume();
  state.running = false;
  // The final suspend keeps a finished frame alive, so done() can still be asked here.
  if (!state.handle.done()) return;
  state.done = true;
  // Whoever awaits this routine goes on in the same frame, as if the
  // child's last step returned into it.
  for (size_t i = 0; i < m_states.size(); ++i) {
    RoutineState& waiter = *m_states[i];
    if (waiter.wait == WaitKind::Routine && !waiter.stopped && !waiter.done && !waiter.running &&
        waiter.awaited.lock().get() == &state)
      Resume(waiter);
  }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto s = handle.m_state.lock()) s->stopped = true;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& s : m_states)
    if (s->owner == owner) s->stopped = true;
}

void RoutineScheduler::Pump() {
  ++m_pumpDepth;
  const uint64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  // Routines started during this pass have already run their first step.
  const size_t count = m_states.size();
  for (size_t i = 0; i < count; ++i) {
    // The state is on the heap, so this reference holds even if a resumed routine starts others
    // and the vector reallocates.
    RoutineState& s = *m_states[i];
    if (s.done || s.stopped || s.running) continue;
    bool ready = false;
    switch (s.wait) {
      case WaitKind::None: ready = false; break;
      case WaitKind::Frame: ready = frame > s.suspendFrame; break;
      case WaitKind::Seconds: ready = frame > s.suspendFrame && now + kTimeEpsilon >= s.deadline; break;
      case WaitKind::Until: ready = frame > s.suspendFrame && s.until && s.until(); break;
      case WaitKind::Routine: {
        auto child = s.awaited.lock();
        // Covers a child that was stopped or already collected; one that finishes wakes its
        // waiters from Resume.
        ready = !child || child->done || child->stopped;
        break;
      }
    }
    // The until predicate may itself have stopped this routine, so the flag is read again.
    if (ready && !s.stopped) Resume(*m_states[i]);
  }
  --m_pumpDepth;
  Collect();
}

void RoutineScheduler::Collect() {
  // Erasing during a nested Pump would shift the indices the outer pass still uses.
  if (m_pumpDepth > 0) return;
  // Frames are destroyed only here, never from inside a running routine.
  auto dead = [](const std::shared_ptr<RoutineState>& s) { return (s->done || s->stopped) && !s->running; };
  bool any = false;
  for (auto& s : m_states) {
    if (dead(s)) {
      s->handle.destroy();
      s->handle = {};
      any = true;
    }
  }
  if (any)
    m_states.erase(std::remove_if(m_states.begin(), m_states.end(), [](auto& s) { return !s->handle; }),
                   m_states.end());
}

void RoutineScheduler::Clear() {
  // Empties the member first, so destructors run by destroy() that call back here find no
  // half-destroyed states.
  auto states = std::move(m_states);
  m_states.clear();
  for (auto& s : states) {
    s->stopped = true;
    if (s->handle) s->handle.destroy();
    s->handle = {};
  }
}

// Counts suspended routines too, but not stopped ones still awaiting collection.
size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(m_states.begin(), m_states.end(), [](auto& s) { return !s->done && !s->stopped; }));
}

}  // namespace engine
