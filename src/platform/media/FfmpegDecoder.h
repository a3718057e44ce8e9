#pragma once
// One video file decoded in order on ffmpeg (libavformat, libavcodec,
// libswscale, libswresample): pictures converted to 0xAARRGGBB and fitted
// (aspect kept, black bars) into the size asked for, the sound track
// resampled to the game's 16-bit stereo. The caller owns the pacing: this
// decodes only when asked, on whichever thread asks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"

namespace platform {

// What an advert needs, and no more: a video past these is refused before a
// picture of it is decoded (the packed promo is 540x960, 13 s).
inline constexpr double kMaxVideoSeconds = 60;
inline constexpr int kMaxVideoLongSide = 1920;
inline constexpr int kMaxVideoShortSide = 1080;

class FfmpegDecoder {
 public:
  struct Picture {
    double time = 0;  // seconds from the start
    std::shared_ptr<const engine::PixelImage> image;
  };

  // None, with `error` set, unless the file is an MP4 (or QuickTime) video
  // in H.264, with AAC sound if any, a duration and a size within the caps
  // above. No other reader of ffmpeg's sees its bytes.
  static std::unique_ptr<FfmpegDecoder> Open(const std::string& path, int width, int height, std::string& error);
  // Whether the whole file plays as its header says: every packet read and
  // decoded without an error, every picture it lists there, and as long as
  // it claims. `seconds` gets the length.
  static bool Probe(const std::string& path, std::string& error, double* seconds = nullptr);

  ~FfmpegDecoder();
  FfmpegDecoder(const FfmpegDecoder&) = delete;
  FfmpegDecoder& operator=(const FfmpegDecoder&) = delete;

  double length() const;
  bool hasSound() const;
  int width() const;  // of the pictures it hands out
  int height() const;

  // Decodes one step: the pictures that came out go to `pictures`, the
  // sound to the end of `sound` (interleaved frames). False at the end,
  // once everything the decoders held has come out, until Rewind.
  bool Step(std::vector<Picture>& pictures, std::vector<int16_t>& sound);
  // Back to the start.
  void Rewind();

 private:
  struct Impl;
  explicit FfmpegDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m;
};

}  // namespace platform
