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
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace platform {

struct SdlConfig {
  bool headless = false;
  int width = 540;
  int height = 960;
  std::string title = "Picture Quiz";
  std::string iconPath;  // PNG shown in the title bar and task switcher
  bool fullscreen = false;
  bool vsync = true;  // window only; headless never waits
  bool audio = true;  // open the sound device and install it into the engine
  bool offline = false;
  // Headless only: draw with our own rasteriser rather than SDL's software
  // renderer (same pixels, several times faster).
  bool fastRaster = true;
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

// Where the canvas lands in the output, in output pixels.
struct Letterbox {
  int outputWidth = 1;
  int outputHeight = 1;
  float canvasWidth = 1080;  // the canvas this output gets (engine::Canvas)
  float canvasHeight = 1920;
  float scale = 1;  // output pixels per canvas unit
  float offsetX = 0;
  float offsetY = 0;
  // Canvas (origin bottom-left, y up) to output pixels (origin top-left).
  engine::Affine2 canvasToPixels() const;
  engine::Vector2 ToCanvas(float px, float py) const;
  engine::Vector2 ToPixels(engine::Vector2 canvas) const;

  static Letterbox Fit(int outputWidth, int outputHeight);
};

class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo() { Shutdown(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool Init(const SdlConfig& cfg) { return Open(cfg) && MakeRenderer(); }
  // Init in two steps. Open makes the window (or the headless surface) and
  // sets the canvas from its size; MakeRenderer then readies the renderer,
  // which for a window loads the GL driver (most of the start-up). Between
  // the two, other threads may build the scene: MakeRenderer touches nothing
  // of the engine but the log.
  bool Open(const SdlConfig& cfg);
  bool MakeRenderer();
  void Shutdown();

  SDL_Renderer* renderer() const { return m_renderer; }
  SDL_Window* window() const { return m_window; }
  bool headless() const { return m_surface != nullptr; }
  // The headless target when frames are drawn by SoftRaster, else null.
  SDL_Surface* rasterTarget() const { return m_fastRaster ? m_surface : nullptr; }
  // The canvas area in output pixels; drawing is clipped to it.
  SDL_Rect canvasRect() const;
  // Lives exactly as long as the renderer: textures made for it hold a weak
  // reference so a texture freed after the renderer is not touched.
  const std::shared_ptr<int>& life() const { return m_life; }

  // Output size may change any frame (resize, fullscreen, DPI).
  const Letterbox& UpdateLetterbox();
  const Letterbox& letterbox() const { return m_box; }

  // Bars dark, and the canvas black unless fillCanvas is false (SdlRenderer
  // paints it itself).
  void Clear(bool fillCanvas = true);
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
  std::shared_ptr<int> m_life;
  Letterbox m_box;
  bool m_videoInit = false;
  bool m_fastRaster = false;
  bool m_vsync = false;
};

}  // namespace platform
