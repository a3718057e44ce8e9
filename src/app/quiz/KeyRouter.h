#pragma once
#include <string>

#include "engine/Scene.h"

namespace app {

// Desktop keys as presses: 1-4 and A-D the options in screen order, Enter
// the main button of the popup on top, Escape its close or "No". The press
// goes through the pointer path, so whatever blocks a tap blocks the key.
// Returns the object pressed, or null when the key means nothing now.
engine::GameObject* PressForKey(engine::Scene& scene, const std::string& key);

// The object a key would press, without pressing it.
engine::GameObject* TargetForKey(engine::Scene& scene, const std::string& key);

}  // namespace app
