// The desktop platform facade; see SdlPlatform.h.
#include "platform/sdl/SdlPlatform.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/png/PngFile.h"
#include "platform/sdl/SdlLogs.h"

namespace platform {

// Ties video, draw list, renderer, sound and services into one frame cycle. Init brings them up in
// order, Render submits a scene and marks a frame as pending, captures read that pending frame,
// and Present shows it and clears the mark. The last scene is kept as a bare pointer, so it must
// stay alive until Shutdown or the next Render.
bool SdlPlatform::ReadPicture(const std::string& file, engine::RectInt area, engine::TextureCache::Picture& out,
                              std::string& error) {
  PngPixels px;
  px.argb = std::move(out.rgba);  // the room made for it
  if (!ReadPngFile(file, {area.x, area.y, area.w, area.h}, px, error, PngOrder::Rgba)) return false;
  out.area = {px.area.x, px.area.y, px.area.w, px.area.h};
  out.rgba = std::move(px.argb);
  return true;
}

// Starting with Shutdown lets it be called again on a running platform.
bool SdlPlatform::Init(const SdlConfig& cfg) {
  Shutdown();
  m_draw.textures().SetReader(ReadPicture);
  RouteSdlLog();
  if (SDL_Init(0) != 0) {
    engine::Log::Error(std::string("SDL did not start: ") + SDL_GetError());
    return false;
  }
  // Set before the video starts, so that if the video fails, Shutdown still reaches SDL_Quit.
  m_sdlInit = true;
  if (!m_video.Init(cfg)) {
    Shutdown();
    return false;
  }
  m_renderer = std::make_unique<SdlRenderer>(m_video.renderer());
  m_services.SetOffline(cfg.offline);
  m_services.ResetQuit();
  engine::Application::SetServices(&m_services);
  engine::Audio::SetDecoder(&m_soundFiles);
  m_audioWanted = cfg.audio;
  if (cfg.audio) engine::Audio::SetBackend(&m_audio);
  return true;
}

void SdlPlatform::OpenDeferredAudio() {
  if (!m_audioWanted) return;
  // Cleared before the backend check, so the request is used up even when another backend has
  // taken over.
  m_audioWanted = false;
  if (engine::Audio::backend() == &m_audio) m_audio.OpenInBackground();
}

void SdlPlatform::Shutdown() {
  // The player sees the window go at once; the sound thread's goodbye and
  // the frees come after.
  if (m_video.window()) {
    SDL_HideWindow(m_video.window());
    SDL_PumpEvents();
  }
  // Only this object's own backend and decoder are taken out; ones installed over them stay.
  if (engine::Audio::backend() == &m_audio) engine::Audio::SetBackend(nullptr);
  if (engine::Audio::decoder() == &m_soundFiles) engine::Audio::SetDecoder(nullptr);
  if (m_sdlInit) {
    engine::Application::SetServices(nullptr);
    // Clips hold samples of this device.
    engine::Resources::ClearCache();
  }
  // The renderer's textures belong to the SDL renderer inside m_video, so they go before the video
  // does.
  m_renderer.reset();
  m_draw.ForgetBackend();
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
  const Letterbox& box = m_video.UpdateLetterbox();
  m_renderer->Submit(m_draw.Build(scene, box.outputWidth, box.outputHeight));
  // Only after Submit, which still reads the upload pixels through the list.
  m_draw.UploadsTaken();
  m_lastScene = &scene;
  m_framePending = true;
}

bool SdlPlatform::CaptureReady() {
  if (!m_renderer) return false;
  // A presented frame is gone from the back buffer on most renderers.
  if (!m_framePending && m_lastScene) Render(*m_lastScene);
  // A window needs a pending frame, while a headless target can be read even before any scene was
  // rendered.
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
  // Tested before m_presentedOnce is set: the first Present opens nothing, the second opens the
  // sound if it is still wanted.
  if (m_presentedOnce && m_audioWanted) OpenDeferredAudio();
  m_presentedOnce = true;
}

}  // namespace platform
