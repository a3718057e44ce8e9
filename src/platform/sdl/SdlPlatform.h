#pragma once
// The desktop platform in one object: window or headless target, the
// engine's draw list submitted to it, input, sound and app services.
//
//   platform::SdlPlatform p;
//   if (!p.Init(cfg)) return 1;            // installs audio and services
//   while (p.PumpEvents(scene) && !p.quitRequested()) {
//     engine::Engine::Frame(scene, dt, [&] { p.Render(scene); });
//     if (wantShot) p.SaveScreenshot(file);  // before Present
//     p.Present();
//     p.OpenDeferredAudio();               // sound soon after the first frame
//   }
//   p.Shutdown();                          // frees sheets and clips first
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SceneDraw.h"
#include "platform/sdl/DesktopServices.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlVideo.h"

namespace platform {

class SdlPlatform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform() { Shutdown(); }
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Opens the window (or the headless target) and installs DesktopServices,
  // the sound files' decoder, and SdlAudio when cfg.audio, into the engine
  // (install others after Init to override them). The sound device itself is opened later, by
  // OpenDeferredAudio: its driver fallback and first clip decodes would
  // otherwise hold up the first frame. Until then every Play returns 0.
  bool Init(const SdlConfig& cfg);
  // Starts opening the sound device Init was asked for, once, on the worker
  // pool; it is open from a later frame on. Call it right after the first
  // Present; Present itself does it from the second frame on for callers
  // that do not. Does nothing when another backend replaced SdlAudio.
  void OpenDeferredAudio();
  // Destroys the engine's cached sheets and clips, then the renderer and
  // the devices. Safe to call twice.
  void Shutdown();

  // Input for the coming frame; false once the window was closed.
  bool PumpEvents(engine::Scene& scene) { return m_input.Pump(scene, m_video); }
  // Sleeps until an event arrives or `ms` pass (forever when negative);
  // the event stays queued for PumpEvents.
  void WaitForEvent(int ms) { ms < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, ms); }
  void SetKeyHandler(SdlInput::KeyHandler handler) { m_input.SetKeyHandler(std::move(handler)); }

  // Builds the frame's draw list and submits it; shown by Present.
  void Render(engine::Scene& scene);
  // Saves the last rendered frame as PNG; call it between Render and
  // Present. After Present it draws the last scene again to capture it.
  bool SaveScreenshot(const std::string& path);
  bool ReadPixels(PixelBuffer& out);
  void Present();

  engine::Vector2 CanvasFromWindow(int x, int y) const {
    return m_video.CanvasFromWindow(static_cast<float>(x), static_cast<float>(y));
  }
  engine::Vector2 WindowFromCanvas(engine::Vector2 canvas) const { return m_video.WindowFromCanvas(canvas); }

  // How the engine's texture cache reads sheets: libpng (PngFile).
  static bool ReadPicture(const std::string& file, engine::RectInt area, engine::TextureCache::Picture& out,
                          std::string& error);

  bool quitRequested() const { return m_services.quitRequested(); }
  bool initialized() const { return m_renderer != nullptr; }
  SdlVideo& video() { return m_video; }
  engine::SceneDraw& draw() { return m_draw; }
  SdlRenderer& renderer() { return *m_renderer; }
  SdlInput& input() { return m_input; }
  SdlAudio& audio() { return m_audio; }
  DesktopServices& services() { return m_services; }

 private:
  bool CaptureReady();

  SdlVideo m_video;
  engine::SceneDraw m_draw;
  std::unique_ptr<SdlRenderer> m_renderer;
  SdlInput m_input;
  SdlAudio m_audio;
  SoundFile m_soundFiles;
  DesktopServices m_services;
  engine::Scene* m_lastScene = nullptr;
  bool m_framePending = false;
  bool m_presentedOnce = false;
  bool m_audioWanted = false;
  bool m_sdlInit = false;
};

}  // namespace platform
