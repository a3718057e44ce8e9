// Window, renderer and letterbox; see SdlVideo.h for what is supported.
#include "platform/sdl/SdlVideo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Canvas.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/png/PngFile.h"

namespace platform {

PixelBuffer::Rgba PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

namespace {
constexpr const char* kNoDisplay = "No display to open the game's window on: set DISPLAY, or run with --headless.";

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
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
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
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_renderer, &info);
  m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  engine::Log::Info(std::string("Video: ") + SDL_GetCurrentVideoDriver() + ", renderer " + info.name +
                    (m_vsync ? ", vsync" : ""));
  UpdateLetterbox();
  return true;
}

void SdlVideo::Shutdown() {
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  m_renderer = nullptr;
  if (m_surface) SDL_FreeSurface(m_surface);
  m_surface = nullptr;
  if (m_window) SDL_DestroyWindow(m_window);
  m_window = nullptr;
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
  bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    engine::Log::Warning(std::string("Fullscreen switch failed: ") + SDL_GetError());
}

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

engine::Vector2 SdlVideo::WindowFromCanvas(engine::Vector2 canvas) const {
  engine::Vector2 p = m_box.ToPixels(canvas);
  if (!m_window) return p;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(m_window, &ww, &wh);
  return {p.x * ww / m_box.outputWidth, p.y * wh / m_box.outputHeight};
}

}  // namespace platform
