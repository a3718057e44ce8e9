#pragma once
// Desktop input.
// Supports: the left mouse button as the pointer (down/move/up in canvas
// units through the letterbox); touch fingers as engine touches (screen
// pixels, y up, with phases and deltas), the first finger also driving the
// pointer; the mouse over a control as its hover (checked every frame, so a
// popup or blocker that opens under a still mouse takes it); the wheel over
// a slider moves it, elsewhere it is the "Mouse ScrollWheel" axis (0.1 a
// notch); key presses reported by name ("1".."9", "a".."z", "return",
// "escape", "space", "tab", "shift+tab", "up", "f1".."f12", ...); a mouse
// press ends keyboard focus; F11 toggles fullscreen; closing the window;
// whether the window is shown (not hidden nor minimised) and focused.
#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "engine/Scene.h"
#include "platform/sdl/SdlVideo.h"

namespace platform {

class SdlInput {
 public:
  using KeyHandler = std::function<void(const std::string& keyName)>;

  void SetKeyHandler(KeyHandler handler) { m_keys = std::move(handler); }
  // Drains SDL's queue into the engine; run it before the frame. False once
  // the window was closed.
  bool Pump(engine::Scene& scene, SdlVideo& video);
  // One event (Pump calls this for each).
  void Handle(const SDL_Event& e, engine::Scene& scene, SdlVideo& video);
  bool closed() const { return m_closed; }
  bool visible() const { return m_visible; }
  bool focused() const { return m_focused; }

  static std::string KeyName(SDL_Keycode key);

 private:
  KeyHandler m_keys;
  bool m_closed = false;
  bool m_visible = true;
  bool m_focused = true;  // a window manager says otherwise when it is not
  bool m_mouseDown = false;
  bool m_mouseInside = false;
  float m_mouseX = 0, m_mouseY = 0;       // window points
  std::map<SDL_FingerID, int> m_fingers;  // SDL finger to engine fingerId
  SDL_FingerID m_primary = 0;
  bool m_hasPrimary = false;
};

}  // namespace platform
