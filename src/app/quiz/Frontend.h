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
  // For resting (see Pacing.h): the window is shown at all, has the
  // player's focus; the last frame drawn moved nothing but the ambient
  // background; Present waits for the display's refresh.
  virtual bool Visible() { return true; }
  virtual bool Focused() { return true; }
  virtual bool OnlyAmbientMotion() { return false; }
  virtual bool Vsync() { return false; }
  // F11: full screen or back.
  virtual void ToggleFullscreen() {}
  // Sleeps until input arrives or `ms` pass (negative: until input).
  virtual void WaitForInput(int ms) { (void)ms; }
  // Keys the window saw, by name ("1", "a", "return", "escape", ...).
  std::function<void(const std::string&)> onKey;
};

}  // namespace app
