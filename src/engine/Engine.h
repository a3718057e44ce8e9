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
  // Frame in its two halves: Step runs it up to the drawing, FinishFrame
  // draws and does the rest. The game's first Step runs on the thread that
  // built the scene while the main one still makes the renderer; it touches
  // nothing of the window.
  static void Step(Scene& scene, float dt);
  static void FinishFrame(Scene& scene, const std::function<void()>& draw = {});
  // Static state of the engine back to a fresh start (tests).
  static void ResetStatics();
};

}  // namespace engine
