/*
 * Keeps the current axis values and touches in function-local statics, shared by the platform that
 * fills them and the code that reads them.
 */
#include "engine/Input.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
std::map<std::string, float>& Axes() {
  static std::map<std::string, float> axes;
  return axes;
}
}  // namespace

std::vector<Touch>& Input::Touches() {
  static std::vector<Touch> touches;
  return touches;
}

// An axis never set reads as 0, and asking does not create it.
float Input::GetAxis(const std::string& name) {
  auto it = Axes().find(name);
  return it == Axes().end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) { Axes()[name] = value; }

void Input::ClearFrame() {
  for (auto& [k, v] : Axes()) v = 0;
  auto& t = Touches();
  // Drop the finished touches first: the next loop overwrites the phase that marks them.
  t.erase(
      std::remove_if(t.begin(), t.end(),
                     [](const Touch& x) { return x.phase == TouchPhase::Ended || x.phase == TouchPhase::Canceled; }),
      t.end());
  for (auto& x : t) {
    x.deltaPosition = {0, 0};
    x.phase = TouchPhase::Stationary;
  }
}

void Input::Reset() {
  Axes().clear();
  Touches().clear();
}

}  // namespace engine
