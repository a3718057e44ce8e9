#pragma once
#include <functional>
#include <string>

#include "engine/Scene.h"

namespace app {

// What the driver needs of a window (or of no window at all).
class Frontend {
 public:
  virtual ~Frontend() = default;
  // Handles pending input; false when the player closed the window.
  virtual bool Pump(engine::Scene& scene) = 0;
  virtual void Render(engine::Scene& scene) = 0;
  // Saves what Render drew last; false when nothing can be saved.
  virtual bool Screenshot(const std::string& path) = 0;
  virtual void Present() = 0;
  // Textures alive now, for the memory report ("" when nothing is drawn).
  virtual std::string TextureLine() { return {}; }
  // Keys the window saw, by name ("1", "a", "return", "escape", ...).
  std::function<void(const std::string&)> onKey;
};

// Draws nothing: the scripted driver and tests without rendering.
class NullFrontend : public Frontend {
 public:
  bool Pump(engine::Scene&) override { return true; }
  void Render(engine::Scene&) override {}
  bool Screenshot(const std::string&) override { return false; }
  void Present() override {}
};

}  // namespace app
