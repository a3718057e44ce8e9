#pragma once
#include <functional>

namespace engine {

class Scene;

// One frame, in the order every component relies on: clock, inline pool
// tasks, main-thread queue, Start/Update in scene order, routine steps, drawing, then
// end-of-frame housekeeping (freed objects, unused sheets, input reset).
class Engine {
 public:
  static void Frame(Scene& scene, float dt, const std::function<void()>& draw = {});
  // Static state of the engine back to a fresh start (tests).
  static void ResetStatics();
};

}  // namespace engine
