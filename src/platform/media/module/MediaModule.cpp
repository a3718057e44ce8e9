// The video backend as a module the game loads on first use: ffmpeg and
// the eighty codec libraries behind it cost some 50 ms at every start
// when linked into the program. The engine's symbols come from the program
// that loads this (it exports them), so there is one main-thread queue.
#include "platform/media/FfmpegVideo.h"

extern "C" __attribute__((visibility("default"))) engine::IVideoBackend* quiz_media_create(bool strictTiming) {
  platform::FfmpegVideo::Options o;
  o.strictTiming = strictTiming;
  return new platform::FfmpegVideo(o);
}

extern "C" __attribute__((visibility("default"))) void quiz_media_destroy(engine::IVideoBackend* backend) {
  delete backend;
}
