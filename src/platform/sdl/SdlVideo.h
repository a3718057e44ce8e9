#pragma once
// Desktop drawing target.
// Supports: a resizable, high-DPI aware portrait window with its icon (F11 toggles desktop
// fullscreen); a headless offscreen software target on the dummy video
// driver (no display needed, pixels readable); the 1080x1920 canvas scaled
// to fit and letterboxed with dark bars in a portrait window, a canvas of
// the window's own aspect in a landscape one; window <-> canvas conversion;
// reading the frame back and saving it as PNG.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Math.h"

namespace platform {

struct SdlConfig {
  bool headless = false;
  int width = 540;
  int height = 960;
  std::string title = "Picture Quiz";
  std::string iconPath;  // PNG shown in the title bar and task switcher
  bool fullscreen = false;
  // Without a size (or full screen) asked for, the window opens where and
  // as the player left it, or sized from the display's usable area.
  bool sizeGiven = false;
  bool vsync = true;  // window only; headless never waits
  bool audio = true;  // open the sound device and install it into the engine
  bool offline = false;
};

// A frame read back: RGBA, 8 bits a channel, rows from the top.
struct PixelBuffer {
  struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  Rgba At(int x, int y) const;
};

using Letterbox = engine::Letterbox;

class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo() { Shutdown(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Opens the window (or the headless surface) and its renderer, and sets
  // the canvas from its size.
  bool Init(const SdlConfig& cfg);
  void Shutdown();

  SDL_Renderer* renderer() const { return m_renderer; }
  SDL_Window* window() const { return m_window; }
  bool headless() const { return m_surface != nullptr; }
  // Present waits for the screen's refresh.
  bool vsync() const { return m_vsync; }

  // Output size may change any frame (resize, fullscreen, DPI).
  const Letterbox& UpdateLetterbox();
  const Letterbox& letterbox() const { return m_box; }

  void Present();
  bool ReadPixels(PixelBuffer& out);
  // Written to a temporary file and renamed, like every file the game writes.
  bool SavePng(const std::string& path);
  void ToggleFullscreen();

  // Window coordinates (events, in window points) to output pixels and to canvas.
  engine::Vector2 OutputFromWindow(float x, float y) const;
  engine::Vector2 CanvasFromWindow(float x, float y) const;
  engine::Vector2 WindowFromCanvas(engine::Vector2 canvas) const;

 private:
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Surface* m_surface = nullptr;  // headless target
  Letterbox m_box;
  bool m_videoInit = false;
  // Full screen by covering the display ourselves, where no window manager
  // would carry out SDL's request; the window's place to go back to.
  bool m_covering = false;
  bool m_startFullscreen = false;
  bool m_haveWindowed = false;
  engine::RectInt m_windowed;
  void EnterFullscreen();
  void LeaveFullscreen();
  void RememberWindowed();
  void SaveWindowPlace();
  bool m_vsync = false;
};

}  // namespace platform
