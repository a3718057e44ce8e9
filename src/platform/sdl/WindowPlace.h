#pragma once
// Where the desktop window opens, and how it goes full screen where no
// window manager runs.
#include <optional>
#include <vector>

#include "engine/Math.h"

struct SDL_Window;

namespace platform {

// The first window on a display whose usable area (without its panels and
// docks) is `usable`: upright like a phone, 540x960 at most, and short
// enough to leave room for a title bar.
engine::RectInt FirstWindow(engine::RectInt usable);

// A saved place that still lies on one of the displays (its middle inside a
// usable area), cut down to fit that area; none when it lies on none.
std::optional<engine::RectInt> OnSomeDisplay(engine::RectInt saved, const std::vector<engine::RectInt>& usable);

// Whether a window manager looks after the windows. Without one (a bare X
// server) SDL's full screen asks nobody and only changes SDL's idea of the
// window's size. True outside X11.
bool HasWindowManager(SDL_Window* window);

// The player's window between visits, in the settings store.
struct SavedWindow {
  engine::RectInt rect;  // the window's place when not full screen
  bool fullscreen = false;
};
std::optional<SavedWindow> LoadWindowPlace();
void StoreWindowPlace(const SavedWindow& w);

}  // namespace platform
