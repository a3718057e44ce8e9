/*
 * Chooses, checks and remembers the place of the game's window. FirstWindow computes a centred
 * 9:16 portrait rectangle from a display's usable area, while OnSomeDisplay fits a saved rectangle
 * back onto a display or gives nothing if its centre is on none. LoadWindowPlace and
 * StoreWindowPlace keep the rectangle and the fullscreen flag under five settings keys; loading
 * does not check the numbers, which is OnSomeDisplay's part. HasWindowManager stands apart and
 * asks the X server whether a window manager is running.
 */
#include "platform/sdl/WindowPlace.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>

#include "engine/Settings.h"

namespace platform {

namespace {
constexpr int kTitleRoom = 60;  // a title bar and a border, above and below
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";
}  // namespace

// A usable area of 1920 x 1040 gives h = 960, w = 540, placed at 690, 40 from its corner. A narrow
// 400 x 900 starts at 840 x 472, too wide, so the width becomes 360 and the height follows as 640.
engine::RectInt FirstWindow(engine::RectInt usable) {
  int h = std::clamp(usable.h - kTitleRoom, 100, 960);
  int w = h * 9 / 16;
  if (w > usable.w - 40) {
    w = std::max(100, usable.w - 40);
    h = w * 16 / 9;
  }
  return {usable.x + (usable.w - w) / 2, usable.y + std::max(0, (usable.h - h) / 2), w, h};
}

// The centre picks the display, with right and bottom edges exclusive, so a point on a shared edge
// belongs to one display only.
std::optional<engine::RectInt> OnSomeDisplay(engine::RectInt saved, const std::vector<engine::RectInt>& usable) {
  if (saved.w < 100 || saved.h < 100) return std::nullopt;
  const int cx = saved.x + saved.w / 2, cy = saved.y + saved.h / 2;
  for (const engine::RectInt& u : usable) {
    if (cx < u.x || cx >= u.x + u.w || cy < u.y || cy >= u.y + u.h) continue;
    engine::RectInt r = saved;
    // Size shrinks before position is clamped, otherwise the clamp's upper bound could fall below
    // its lower one. On a 1920-wide display, x = 1700 with width 400 moves to 1520.
    r.w = std::min(r.w, u.w);
    r.h = std::min(r.h, u.h);
    r.x = std::clamp(r.x, u.x, u.x + u.w - r.w);
    r.y = std::clamp(r.y, u.y, u.y + u.h - r.h);
    return r;
  }
  return std::nullopt;
}

// Answers true whenever it cannot tell; false needs an X11 window, all three functions and no sign
// of a manager.
bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before SDL_GetWindowWMInfo.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
  // The X library SDL already loaded; a manager that follows the desktop
  // conventions names itself on the root window.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return true;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
  auto get = reinterpret_cast<GetProperty>(dlsym(x11, "XGetWindowProperty"));
  auto xfree = reinterpret_cast<Free>(dlsym(x11, "XFree"));
  bool managed = true;
  if (intern && get && xfree) {
    Display* d = info.info.x11.display;
    // True means look up only: None comes back if no client has ever created the atom.
    const Atom check = intern(d, "_NET_SUPPORTING_WM_CHECK", True);
    managed = false;
    if (check != None) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      // Success alone proves nothing, as a missing property also returns it, with zero items.
      if (get(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data) ==
              Success &&
          items > 0)
        managed = true;
      if (data) xfree(data);
    }
  }
  // RTLD_NOLOAD still took a reference; this drops it, and SDL's own keeps the library loaded.
  dlclose(x11);
  return managed;
#else
  return true;
#endif
}

std::optional<SavedWindow> LoadWindowPlace() {
  using engine::Settings;
  if (!Settings::HasKey(kWidth) || !Settings::HasKey(kHeight)) return std::nullopt;
  SavedWindow w;
  w.rect = {Settings::GetInt(kX), Settings::GetInt(kY), Settings::GetInt(kWidth), Settings::GetInt(kHeight)};
  w.fullscreen = Settings::GetInt(kFullscreen) != 0;
  return w;
}

void StoreWindowPlace(const SavedWindow& w) {
  using engine::Settings;
  if (auto old = LoadWindowPlace(); old && old->fullscreen == w.fullscreen && old->rect.x == w.rect.x &&
                                    old->rect.y == w.rect.y && old->rect.w == w.rect.w && old->rect.h == w.rect.h)
    return;  // as it was: nothing to write
  // All five keys are set before the one Save, so width and height being present implies the rest
  // were stored too.
  Settings::SetInt(kX, w.rect.x);
  Settings::SetInt(kY, w.rect.y);
  Settings::SetInt(kWidth, w.rect.w);
  Settings::SetInt(kHeight, w.rect.h);
  Settings::SetInt(kFullscreen, w.fullscreen ? 1 : 0);
  Settings::Save();
}

}  // namespace platform
