#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// Per-frame input state the platform fills before each frame.
class Input {
 public:
  static int touchCount() { return static_cast<int>(Touches().size()); }
  static const Touch& GetTouch(int i) { return Touches()[static_cast<size_t>(i)]; }
  static float GetAxis(const std::string& name);

  // Platform side.
  static std::vector<Touch>& Touches();
  static void SetAxis(const std::string& name, float value);
  static void ClearFrame();  // axes back to 0, ended touches dropped
  static void Reset();
};

}  // namespace engine
