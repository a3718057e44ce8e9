#pragma once
// The video backend, loaded from its module the first time a video is
// opened or probed (or ahead of time by Preload, off the main thread), so
// the game's start does not pay for ffmpeg's libraries. Without the module
// every open fails with one warning and the house adverts fall back as for
// any video that does not play.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Video.h"

namespace app {

class MediaLoader : public engine::IVideoBackend {
 public:
  // `modulePaths`: where to look, in order.
  MediaLoader(std::vector<std::string> modulePaths, bool strictTiming);
  ~MediaLoader() override;
  MediaLoader(const MediaLoader&) = delete;
  MediaLoader& operator=(const MediaLoader&) = delete;

  // Loads the module on a thread of its own; Open and Probe wait for it.
  void Preload();

  void Open(const std::string& path, OpenDone done) override;
  void Probe(const std::string& path, ProbeDone done) override;

 private:
  engine::IVideoBackend* Backend();
  void Load();

  std::vector<std::string> m_paths;
  bool m_strictTiming;
  std::once_flag m_once;
  std::thread m_preload;
  void* m_handle = nullptr;
  engine::IVideoBackend* m_backend = nullptr;
  void (*m_destroy)(engine::IVideoBackend*) = nullptr;
  std::string m_error;
  bool m_warned = false;
};

}  // namespace app
