// Window, renderer and letterbox; see SdlVideo.h for what is supported.
#include "platform/sdl/SdlVideo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/png/PngFile.h"
#include "platform/sdl/WindowPlace.h"

namespace platform {

// Opens the drawing target (a window, or a plain surface when headless), fits the canvas into it,
// clears and presents frames and reads them back. Open has to succeed before MakeRenderer, and
// Shutdown undoes both and may run after either. Which of m_surface and m_window is set picks the
// path in later calls. UpdateLetterbox stores the current fit in m_box, and the clearing and the
// coordinate conversions all read it from there, so a conversion is only as fresh as the last
// update.
PixelBuffer::Rgba PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

namespace {
constexpr const char* kNoDisplay = "No display to open the game's window on: set DISPLAY, or run with --headless.";

// A variable that exists but is empty counts as unset.
bool Set(const char* value) { return value && *value; }

// SDL falls back to a driver that draws nowhere when there is no display; a
// window there would be an invisible game. Asking for such a driver by name
// (SDL_VIDEODRIVER) is taken as meant.
bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string d = driver;
  if (d != "offscreen" && d != "dummy" && d != "evdev") return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // The whole hint must equal the driver's name; a hint listing several drivers does not match.
  return asked && d == asked;
}
}  // namespace

bool SdlVideo::Init(const SdlConfig& cfg) {
  Shutdown();
  if (cfg.headless) {
    // Override: a stray SDL_VIDEODRIVER in the environment must not open a window.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  // Touch arrives as finger events; the first finger drives the pointer itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Without a display server in the environment SDL's probing prints its own
  // noise before it falls back to drawing nowhere: say it once, plainly.
  if (!cfg.headless && !Set(SDL_GetHint(SDL_HINT_VIDEODRIVER)) && !Set(std::getenv("DISPLAY")) &&
      !Set(std::getenv("WAYLAND_DISPLAY"))) {
    engine::Log::Error(kNoDisplay);
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("Video could not start: ") + SDL_GetError());
    return false;
  }
  m_videoInit = true;
  if (!cfg.headless && !HasDisplay()) {
    engine::Log::Error(std::string(kNoDisplay) + " (video driver " + SDL_GetCurrentVideoDriver() + ")");
    Shutdown();
    return false;
  }
  int w = std::max(1, cfg.width), h = std::max(1, cfg.height);
  if (cfg.headless) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  } else {
    // The size asked for; else where the player left it, while that still
    // lies on a display; else sized from the main display's usable area.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    bool fullscreen = cfg.fullscreen;
    if (!cfg.sizeGiven) {
      std::vector<engine::RectInt> usable;
      for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
        if (SDL_Rect r; SDL_GetDisplayUsableBounds(i, &r) == 0) usable.push_back({r.x, r.y, r.w, r.h});
      std::optional<engine::RectInt> place;
      if (auto saved = LoadWindowPlace()) {
        place = OnSomeDisplay(saved->rect, usable);
        fullscreen = fullscreen || saved->fullscreen;
      }
      if (!place && !usable.empty()) place = FirstWindow(usable.front());
      if (place) {
        x = place->x;
        y = place->y;
        w = place->w;
        h = place->h;
      }
    }
    m_windowed = {x, y, w, h};
    m_haveWindowed = x != SDL_WINDOWPOS_CENTERED;
    // Hidden until it is the window the player keeps: a GL renderer makes
    // it anew, and a close sent to the first one would be lost.
    m_window = SDL_CreateWindow(cfg.title.c_str(), x, y, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    m_startFullscreen = fullscreen;
    if (m_window && !cfg.iconPath.empty()) {
      PngPixels px;
      std::string why;
      SDL_Surface* icon = ReadPngFile(cfg.iconPath, {}, px, why)
                              ? SDL_CreateRGBSurfaceWithFormatFrom(px.argb.data(), px.area.w, px.area.h, 32,
                                                                   px.area.w * 4, SDL_PIXELFORMAT_ARGB8888)
                              : nullptr;
      if (icon) {
        SDL_SetWindowIcon(m_window, icon);
        SDL_FreeSurface(icon);
      } else {
        engine::Log::Warning("No window icon: " + cfg.iconPath + " (" + (why.empty() ? SDL_GetError() : why) + ")");
      }
    }
  }
  if (!m_window && !m_surface) {
    engine::Log::Error(std::string("No window: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  if (m_surface) {
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
  } else {
    // Frames wait for the screen's refresh where the driver offers it.
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (cfg.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m_renderer = SDL_CreateRenderer(m_window, -1, rflags);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!m_renderer) {
    engine::Log::Error(std::string("No renderer: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  // After the renderer: a GL one makes the window anew.
  if (m_window && m_startFullscreen) EnterFullscreen();
  if (m_window) SDL_ShowWindow(m_window);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_renderer, &info);
  m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  engine::Log::Info(std::string("Video: ") + SDL_GetCurrentVideoDriver() + ", renderer " + info.name +
                    (m_vsync ? ", vsync" : ""));
  UpdateLetterbox();
  return true;
}

void SdlVideo::Shutdown() {
  if (m_window) SaveWindowPlace();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  m_renderer = nullptr;
  if (m_surface) SDL_FreeSurface(m_surface);
  m_surface = nullptr;
  if (m_window) SDL_DestroyWindow(m_window);
  m_window = nullptr;
  m_covering = m_haveWindowed = false;
  m_vsync = false;
  if (m_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  m_videoInit = false;
}

const Letterbox& SdlVideo::UpdateLetterbox() {
  // The renderer's output, or before there is one the window's own pixels.
  int w = 1, h = 1;
  if (m_renderer) {
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
  } else if (m_surface) {
    w = m_surface->w;
    h = m_surface->h;
  } else if (m_window) {
    SDL_GetWindowSizeInPixels(m_window, &w, &h);
  }
  m_box = Letterbox::Fit(std::max(1, w), std::max(1, h));
  engine::Canvas::SetSize({m_box.canvasWidth, m_box.canvasHeight});
  engine::Canvas::SetOutputSize(m_box.outputWidth, m_box.outputHeight);
  return m_box;
}

void SdlVideo::Present() {
  if (m_renderer) SDL_RenderPresent(m_renderer);
}

bool SdlVideo::ReadPixels(PixelBuffer& out) {
  if (!m_renderer) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  out.width = w;
  out.height = h;
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // RGBA32 means bytes in the order r, g, b, a on any machine, which is what PixelBuffer::At
  // reads. On failure the buffer keeps its size but its content is not a frame.
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
    engine::Log::Error(std::string("Could not read the frame: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlVideo::SavePng(const std::string& path) {
  PixelBuffer px;
  if (!ReadPixels(px)) return false;
  // Never over a device, a pipe or a folder: only a regular file (or a
  // new one) is replaced, and a symbolic link is followed.
  std::string target, why;
  if (!engine::Files::WriteTarget(path, target, why)) {
    engine::Log::Error("Could not write screenshot " + path + ": " + why);
    return false;
  }
  const std::string tmp = engine::Files::TemporaryPath(target);
  if (!WritePngFile(tmp, px.rgba.data(), px.width, px.height, why) || !engine::Files::MoveIntoPlace(tmp, target, why)) {
    engine::Log::Error("Could not write screenshot " + path + ": " + why);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

void SdlVideo::ToggleFullscreen() {
  if (!m_window) return;
  if (m_covering || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP))
    LeaveFullscreen();
  else
    EnterFullscreen();
}

void SdlVideo::RememberWindowed() {
  if (m_covering || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
  SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
  SDL_GetWindowSize(m_window, &m_windowed.w, &m_windowed.h);
  m_haveWindowed = true;
}

void SdlVideo::EnterFullscreen() {
  RememberWindowed();
  if (HasWindowManager(m_window)) {
    if (SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      engine::Log::Warning(std::string("Fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  // Nobody would carry out SDL's request: the window covers its display
  // itself, without a border.
  SDL_Rect r;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_window)), &r) != 0) return;
  SDL_SetWindowBordered(m_window, SDL_FALSE);
  SDL_SetWindowPosition(m_window, r.x, r.y);
  SDL_SetWindowSize(m_window, r.w, r.h);
  m_covering = true;
}

void SdlVideo::LeaveFullscreen() {
  if (m_covering) {
    m_covering = false;
    SDL_SetWindowBordered(m_window, SDL_TRUE);
  } else if (SDL_SetWindowFullscreen(m_window, 0) != 0) {
    engine::Log::Warning(std::string("Fullscreen switch failed: ") + SDL_GetError());
  }
  // Back where it was (SDL's own way leaves it as large as the screen when
  // no window manager remembers it).
  if (m_haveWindowed) {
    SDL_SetWindowSize(m_window, m_windowed.w, m_windowed.h);
    SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
  }
}

void SdlVideo::SaveWindowPlace() {
#ifndef __EMSCRIPTEN__  // the page places its canvas
  RememberWindowed();
  if (!m_haveWindowed) return;
  const bool full = m_covering || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  StoreWindowPlace({m_windowed, full});
#endif
}

// Headless coordinates are already output pixels. For a 540-point window with 1080 output pixels,
// x 100 becomes 200.
engine::Vector2 SdlVideo::OutputFromWindow(float x, float y) const {
  if (!m_window) return {x, y};
  int ww = 1, wh = 1;
  SDL_GetWindowSize(m_window, &ww, &wh);
  // High-DPI: window points are fewer than output pixels.
  return {x * m_box.outputWidth / std::max(1, ww), y * m_box.outputHeight / std::max(1, wh)};
}

engine::Vector2 SdlVideo::CanvasFromWindow(float x, float y) const {
  engine::Vector2 p = OutputFromWindow(x, y);
  return m_box.ToCanvas(p.x, p.y);
}

// Reverses CanvasFromWindow. The divisors cannot be zero, as Fit keeps the output at least 1x1.
engine::Vector2 SdlVideo::WindowFromCanvas(engine::Vector2 canvas) const {
  engine::Vector2 p = m_box.ToPixels(canvas);
  if (!m_window) return p;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(m_window, &ww, &wh);
  return {p.x * ww / m_box.outputWidth, p.y * wh / m_box.outputHeight};
}

}  // namespace platform
