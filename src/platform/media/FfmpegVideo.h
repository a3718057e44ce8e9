#pragma once
// Video playback on ffmpeg in this process: the backend of tests, tools and
// benchmarks, and what the game's video helper runs (the game itself keeps
// ffmpeg out of its own process; see VideoProcess.h).
// Supports: any file ffmpeg demuxes with a video stream and a duration;
// opening and probing as tasks of the engine's worker pool, answers as
// their replies; one decoding task per open video, a few frames ahead in a small
// queue, converted to 0xAARRGGBB pixels and fitted (aspect kept, black
// bars) into the size asked for; the sound track resampled to 16-bit stereo
// 44.1 kHz for the game's sound output; rewinding to the start. With strict
// timing (headless runs, tests) the frame due at a time is waited for
// (bounded), so stepping the clock steps the picture exactly; otherwise the
// newest ready frame shows and the main thread never waits.
#include <memory>
#include <string>

#include "engine/Video.h"
#include "engine/WorkerPool.h"

namespace platform {

class FfmpegVideo : public engine::IVideoBackend {
 public:
  struct Options {
    int width = 540;  // pictures are fitted into this size
    int height = 960;
    bool strictTiming = false;
    // Pictures decoded ahead of the clock (2 MB each for the promo):
    // decoding outruns playing many times over, so one is enough.
    int queueFrames = 1;
  };

  explicit FfmpegVideo(Options options);
  FfmpegVideo() : FfmpegVideo(Options{}) {}
  ~FfmpegVideo() override;
  FfmpegVideo(const FfmpegVideo&) = delete;
  FfmpegVideo& operator=(const FfmpegVideo&) = delete;

  void Open(const std::string& path, OpenDone done) override;
  void Probe(const std::string& path, ProbeDone done) override;

  // The check itself, on the calling thread: a video stream that decodes
  // and a duration. `seconds` gets the length.
  static bool ProbeFile(const std::string& path, std::string& error, double* seconds = nullptr);
  // Opens on the calling thread (benchmarks, tools); none with `error` set.
  std::unique_ptr<engine::IVideoStream> OpenNow(const std::string& path, std::string& error);

 private:
  Options m_options;
  engine::TaskGroup m_tasks;  // last: opens still running end first
};

}  // namespace platform
