// The desktop platform facade; see SdlPlatform.h.
#include "platform/sdl/SdlPlatform.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {

bool SdlPlatform::Init(const SdlConfig& cfg) {
  if (!Open(cfg) || !MakeRenderer()) return false;
  FinishStart();
  return true;
}

void SdlPlatform::PrefetchFirstFrame(engine::Scene& scene) {
  m_prefetch = SdlRenderer::PrefetchFirstFrame(scene, m_video.letterbox(), m_video.canvasRect(),
                                               m_video.rasterTarget() != nullptr, &m_rendererMade);
}

void SdlPlatform::FinishStart() {
  m_video.UpdateLetterbox();
  if (m_renderer) m_renderer->Adopt(std::move(m_prefetch));
  m_prefetch.clear();
}

bool SdlPlatform::Open(const SdlConfig& cfg) {
  Shutdown();
  m_rendererMade = false;
  if (SDL_Init(0) != 0) {
    engine::Log::Error(std::string("SDL did not start: ") + SDL_GetError());
    return false;
  }
  m_sdlInit = true;
  if (!m_video.Open(cfg)) {
    Shutdown();
    return false;
  }
  m_services.SetOffline(cfg.offline);
  m_services.ResetQuit();
  engine::Application::SetServices(&m_services);
  m_audioWanted = cfg.audio;
  if (cfg.audio) engine::Audio::SetBackend(&m_audio);
  return true;
}

bool SdlPlatform::MakeRenderer() {
  // Only SDL and the log from here: the scene may be built meanwhile.
  struct Done {
    std::atomic<bool>& made;
    ~Done() { made = true; }  // whichever way it went: the prefetch stops waiting for it
  } done{m_rendererMade};
  if (!m_video.MakeRenderer()) return false;
  m_renderer = std::make_unique<SdlRenderer>(m_video);
  m_renderer->WarmUp();
  return true;
}

bool SdlPlatform::OpenDeferredAudio() {
  if (!m_audioWanted) return m_audio.open();
  m_audioWanted = false;
  if (engine::Audio::backend() != &m_audio) return false;
  return m_audio.Open();
}

void SdlPlatform::Shutdown() {
  // The player sees the window go at once; the sound thread's goodbye and
  // the frees come after.
  if (m_video.window()) {
    SDL_HideWindow(m_video.window());
    SDL_PumpEvents();
  }
  if (engine::Audio::backend() == &m_audio) engine::Audio::SetBackend(nullptr);
  if (m_sdlInit) engine::Application::SetServices(nullptr);
  if (m_sdlInit) {
    // Sheets and clips hold textures and samples of this renderer and device.
    engine::Resources::ClearCache();
  }
  m_prefetch.clear();  // waits for decodes still running
  m_renderer.reset();
  m_video.Shutdown();
  m_audio.Close();
  m_lastScene = nullptr;
  m_framePending = false;
  m_presentedOnce = false;
  m_audioWanted = false;
  if (m_sdlInit) SDL_Quit();
  m_sdlInit = false;
}

void SdlPlatform::Render(engine::Scene& scene) {
  if (!m_renderer) return;
  m_video.Clear(false);  // the renderer paints the canvas, or a backdrop covers it
  m_renderer->Draw(scene);
  m_lastScene = &scene;
  m_framePending = true;
}

bool SdlPlatform::CaptureReady() {
  if (!m_renderer) return false;
  // A presented frame is gone from the back buffer on most renderers.
  if (!m_framePending && m_lastScene) Render(*m_lastScene);
  return m_framePending || m_video.headless();
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
  if (!CaptureReady()) {
    engine::Log::Error("No frame to save as " + path);
    return false;
  }
  // The caller tells the outcome: one line, whichever way it went.
  return m_video.SavePng(path);
}

bool SdlPlatform::ReadPixels(PixelBuffer& out) { return CaptureReady() && m_video.ReadPixels(out); }

void SdlPlatform::Present() {
  m_video.Present();
  m_framePending = false;
  if (m_presentedOnce && m_audioWanted) OpenDeferredAudio();
  m_presentedOnce = true;
}

}  // namespace platform
