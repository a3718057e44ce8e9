#pragma once
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/UI.h"

namespace app {

// Desktop keys as presses: 1-4 and A-D the options in screen order, Enter
// the main button of the popup on top, Escape its close or "No". The press
// goes through the pointer path, so whatever blocks a tap blocks the key.
// Returns the object pressed, or null when the key means nothing now.
engine::GameObject* PressForKey(engine::Scene& scene, const std::string& key);

// The object a key would press, without pressing it.
engine::GameObject* TargetForKey(engine::Scene& scene, const std::string& key);

// Tab and Shift+Tab move the keyboard focus (drawn as a ring) over the
// buttons a press can reach now, which are those of the popup or screen on
// top, in reading order; the arrows move it to the nearest of them in their
// direction on screen. Enter and Space then press the focused one through
// the pointer path. Without a focus they press the main button.
std::vector<engine::Button*> FocusOrder(engine::Scene& scene);
// Moves the focus step places along FocusOrder (from the first or the last
// when nothing has it yet); returns the object that has it, or null.
engine::GameObject* MoveFocus(engine::Scene& scene, int step);
// Moves the focus to the nearest reachable button in direction `dir`
// (canvas units, y up); from nothing, to the first (down, right) or the last
// (up, left) in reading order. Returns the object that has it, or null.
engine::GameObject* MoveFocusToward(engine::Scene& scene, engine::Vector2 dir);

}  // namespace app
