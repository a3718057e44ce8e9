/*
 * Stands in for a video backend that lives in a shared library and passes Open and Probe on to it.
 * Load runs once, on Preload's thread or inside the first Open or Probe, and Backend waits for it
 * before reading what it left. If no backend results, the callbacks get their error through the
 * main thread queue, not from inside the call.
 */
#include "app/quiz/MediaLoader.h"

#include <dlfcn.h>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace app {

MediaLoader::MediaLoader(std::vector<std::string> modulePaths, bool strictTiming)
    : m_paths(std::move(modulePaths)), m_strictTiming(strictTiming) {}

// The join comes first because the preload thread writes members of this object.
MediaLoader::~MediaLoader() {
  if (m_preload.joinable()) m_preload.join();
  if (m_backend && m_destroy) m_destroy(m_backend);
  // The module stays mapped: threads it started have ended with its
  // backend, and unloading buys nothing at exit.
}

void MediaLoader::Preload() {
  // Assigning over a thread that is still joinable would terminate the process.
  if (m_preload.joinable()) return;
  m_preload = std::thread([this] { std::call_once(m_once, [this] { Load(); }); });
}

void MediaLoader::Load() {
  std::string tried;
  for (const std::string& path : m_paths) {
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle) break;
    // Reading dlerror also clears it, so each path's reason is collected before the next attempt.
    const char* why = dlerror();
    tried += (tried.empty() ? "" : "; ") + std::string(why ? why : path);
  }
  if (!m_handle) {
    m_error = "the video module could not be loaded (" + tried + ")";
    return;
  }
  using Create = engine::IVideoBackend* (*)(bool);
  auto create = reinterpret_cast<Create>(dlsym(m_handle, "quiz_media_create"));
  m_destroy = reinterpret_cast<void (*)(engine::IVideoBackend*)>(dlsym(m_handle, "quiz_media_destroy"));
  if (!create || !m_destroy) {
    m_error = "the video module has no entry point";
    return;
  }
  m_backend = create(m_strictTiming);
}

engine::IVideoBackend* MediaLoader::Backend() {
  // The join and m_warned have no lock, so Open and Probe must be called from one thread.
  if (m_preload.joinable()) m_preload.join();
  std::call_once(m_once, [this] { Load(); });
  if (!m_backend && !m_warned) {
    m_warned = true;
    engine::Log::Warning("No video playback: " + m_error + ".");
  }
  return m_backend;
}

void MediaLoader::Open(const std::string& path, OpenDone done) {
  if (engine::IVideoBackend* b = Backend()) return b->Open(path, std::move(done));
  std::string error = "no video playback: " + m_error;
  engine::MainThreadQueue::Post([done = std::move(done), error] { done(nullptr, error); });
}

void MediaLoader::Probe(const std::string& path, ProbeDone done) {
  if (engine::IVideoBackend* b = Backend()) return b->Probe(path, std::move(done));
  std::string error = "no video playback: " + m_error;
  engine::MainThreadQueue::Post([done = std::move(done), error] { done(false, error); });
}

}  // namespace app
