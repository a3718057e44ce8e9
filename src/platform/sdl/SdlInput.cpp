// Desktop input; see SdlInput.h for what is supported.
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/Input.h"
#include "engine/UI.h"

namespace platform {

namespace {
// Turns SDL's event queue into pointer, scroll, touch and key input for the engine. Pump drains
// the queue through Handle, which also keeps the window's closed, visible and focused flags, then
// hovers at the last mouse position. Each finger gets a small id for as long as it is down, and
// one finger at a time also drives the pointer that the mouse uses.
constexpr const char* kWheelAxis = "Mouse ScrollWheel";
constexpr float kWheelPerNotch = 0.1f;

// Passes over finished touches because an id is free again once its finger lifts: the list can
// hold an ended touch 0 beside a new touch 0, and only the new one may be updated.
engine::Touch* FindTouch(int id) {
  for (auto& t : engine::Input::Touches())
    if (t.fingerId == id && t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) return &t;
  return nullptr;
}
}  // namespace

std::string SdlInput::KeyName(SDL_Keycode k) {
  // These SDL keycodes equal their ASCII characters.
  if ((k >= SDLK_0 && k <= SDLK_9) || (k >= SDLK_a && k <= SDLK_z)) return std::string(1, static_cast<char>(k));
  // SDL places keypad 0 after 9, so it is named in the switch instead. Keypad 5 gives '1' + 4 =
  // '5'.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (k - SDLK_KP_1)));
  if (k >= SDLK_F1 && k <= SDLK_F12) {
    char name[8];
    std::snprintf(name, sizeof name, "f%d", static_cast<int>(k - SDLK_F1 + 1));
    return name;
  }
  switch (k) {
    case SDLK_KP_0: return "0";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_RETURN2: return "return";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "escape";  // a phone's back button
    case SDLK_SPACE: return "space";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_TAB: return "tab";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    default: break;
  }
  // Other keys take SDL's own name in lower case; a key without one gives an empty string, which
  // Handle does not pass on.
  std::string name = SDL_GetKeyName(k);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return name;
}

bool SdlInput::Pump(engine::Scene& scene, SdlVideo& video) {
  // Comes before the events, since finger positions are scaled by this letterbox.
  video.UpdateLetterbox();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, scene, video);
  // Runs even when no event came, so something that moves under a resting mouse is still hovered.
  // A held button suspends it.
  if (m_mouseInside && !m_mouseDown)
    engine::EventSystem::PointerHover(scene, video.CanvasFromWindow(m_mouseX, m_mouseY));
  return !m_closed;
}

void SdlInput::Handle(const SDL_Event& e, engine::Scene& scene, SdlVideo& video) {
  using engine::EventSystem;
  switch (e.type) {
    case SDL_QUIT: m_closed = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: m_closed = true; break;
        case SDL_WINDOWEVENT_LEAVE:
          m_mouseInside = false;
          EventSystem::PointerLeave();
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: m_visible = false; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED: m_visible = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: m_focused = false; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id; the finger cases handle them, and
      // without the check one tap would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      m_mouseDown = true;
      EventSystem::SetFocus(nullptr);  // the player took the mouse
      EventSystem::PointerLeave();
      EventSystem::PointerDown(scene,
                               video.CanvasFromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      m_mouseInside = true;
      // Kept during a drag too, so hovering resumes from the right place after the release.
      m_mouseX = static_cast<float>(e.motion.x);
      m_mouseY = static_cast<float>(e.motion.y);
      if (!m_mouseDown) break;
      EventSystem::PointerMove(scene,
                               video.CanvasFromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only after a press taken above, so PointerUp is not sent without its
      // PointerDown.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
      m_mouseDown = false;
      EventSystem::PointerUp(scene,
                             video.CanvasFromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEWHEEL: {
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // The scene gets the wheel first; the axis changes only when Scroll returns false.
      if (EventSystem::Scroll(
              scene, video.CanvasFromWindow(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
              notches))
        break;
      // Added rather than set, so several wheel events in one Pump sum up: two of one notch add
      // 0.2.
      engine::Input::SetAxis(kWheelAxis, engine::Input::GetAxis(kWheelAxis) + notches * kWheelPerNotch);
      break;
    }
    case SDL_KEYDOWN: {
      // A held key is reported once, which also keeps a held F11 from flipping fullscreen back and
      // forth.
      if (e.key.repeat) break;
      std::string name = KeyName(e.key.keysym.sym);
      if (name == "tab" && (e.key.keysym.mod & KMOD_SHIFT)) name = "shift+tab";
      if (name == "f11") video.ToggleFullscreen();
      if (m_keys && !name.empty()) m_keys(name);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Letterbox& box = video.letterbox();
      // Finger coordinates are 0..1 of the window; touches are in output
      // pixels with y up, the pointer in canvas units.
      engine::Vector2 px{e.tfinger.x * box.outputWidth, (1 - e.tfinger.y) * box.outputHeight};
      // Only the sign of y changes for a step: with an output 500 high, y 0.25 becomes 375 and dy
      // 0.1 becomes -50.
      engine::Vector2 delta{e.tfinger.dx * box.outputWidth, -e.tfinger.dy * box.outputHeight};
      engine::Vector2 canvas = box.ToCanvas(e.tfinger.x * box.outputWidth, e.tfinger.y * box.outputHeight);
      auto& touches = engine::Input::Touches();
      if (e.type == SDL_FINGERDOWN) {
        // Takes the lowest id not in use: with 0 and 2 held, the new finger gets 1.
        int id = 0;
        while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](auto& f) { return f.second == id; })) ++id;
        m_fingers[e.tfinger.fingerId] = id;
        touches.push_back({id, px, {0, 0}, engine::TouchPhase::Began});
        // When the primary finger lifts, fingers already down are not promoted; the next one to
        // land takes over the pointer.
        if (!m_hasPrimary) {
          m_hasPrimary = true;
          m_primary = e.tfinger.fingerId;
          EventSystem::PointerDown(scene, canvas);
        }
        break;
      }
      auto it = m_fingers.find(e.tfinger.fingerId);
      if (it == m_fingers.end()) break;
      engine::Touch* t = FindTouch(it->second);
      bool primary = m_hasPrimary && m_primary == e.tfinger.fingerId;
      if (e.type == SDL_FINGERMOTION) {
        if (t) {
          t->position = px;
          t->deltaPosition = t->deltaPosition + delta;
          // A touch that lands and moves before the list is read must still show as Began; the
          // movement is kept in the delta.
          if (t->phase != engine::TouchPhase::Began) t->phase = engine::TouchPhase::Moved;
        }
        if (primary) EventSystem::PointerMove(scene, canvas);
      } else {
        if (t) {
          // Adds the last step before position is overwritten: last seen at x 100 and lifted at
          // 104, the delta grows by 4.
          t->deltaPosition = t->deltaPosition + (px - t->position);
          t->position = px;
          t->phase = engine::TouchPhase::Ended;
        }
        // Frees the id for the next finger, while the touch stays listed as Ended.
        m_fingers.erase(it);
        if (primary) {
          m_hasPrimary = false;
          EventSystem::PointerUp(scene, canvas);
        }
      }
      break;
    }
    default: break;
  }
}

}  // namespace platform
