#pragma once
// The game's video playback: each video is decoded by a helper program of
// its own (quiz-video, on ffmpeg), which hands the pictures and the sound
// over a pipe. So the game's own process never maps ffmpeg and its codec
// libraries, a downloaded file that trips a decoder can only take the
// helper down (the video then ends, the game goes on), and what decoding
// needed is given back whole when the video closes.
//
// Behaves as the in-process backend (FfmpegVideo.h) does: answers through
// the main-thread queue, one picture decoded ahead, strict timing on
// request, rewinding. Without a helper every open fails with one warning
// and the house adverts fall back as for any video that does not play.
#include <sys/types.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/Video.h"
#include "engine/WorkerPool.h"

namespace platform {

class VideoProcess : public engine::IVideoBackend {
 public:
  struct Options {
    std::vector<std::string> helperPaths;  // where to look, in order
    int width = 540;                       // pictures are fitted into this size
    int height = 960;
    bool strictTiming = false;
    int queueFrames = 1;
  };

  explicit VideoProcess(Options options);
  ~VideoProcess() override;
  VideoProcess(const VideoProcess&) = delete;
  VideoProcess& operator=(const VideoProcess&) = delete;

  void Open(const std::string& path, OpenDone done) override;
  void Probe(const std::string& path, ProbeDone done) override;

 private:
  // The helper's path, empty when there is none (warned about once).
  const std::string& Helper();

  // Helpers not yet answering, killed when this goes so the game's exit
  // never waits on one.
  struct Starting {
    std::mutex mutex;
    std::set<pid_t> pids;
    bool closing = false;
  };

  Options m_options;
  std::shared_ptr<Starting> m_starting = std::make_shared<Starting>();
  bool m_looked = false;
  std::string m_helper;
  std::string m_missing;
  engine::TaskGroup m_tasks;  // last: opens still running end first
};

}  // namespace platform
