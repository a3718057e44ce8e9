#pragma once
// The game's sound files read with libraries: WAV through SDL's own loader
// (SDL_LoadWAV_RW: PCM, float, A-law, mu-law and ADPCM, cut-short samples
// kept as far as they go), Ogg Vorbis through libvorbisfile. Either becomes
// 16-bit samples at the file's own rate and channels; the sound output
// converts them once to its device. Sounds past these bounds are no sound
// of this game and are refused with a reason: rates outside 1-384 kHz, more
// than 8 channels, more than 64 MB of samples.
#include <string>

#include "engine/Audio.h"

namespace platform {

class SoundFile : public engine::ISoundDecoder {
 public:
  static constexpr int kMaxChannels = 8;
  static constexpr size_t kMaxSamples = size_t(1) << 25;  // 64 MB

  bool Describe(const std::string& bytes, engine::SoundInfo& out, std::string& error) override;
  bool Decode(const std::string& bytes, engine::DecodedSound& out, std::string& error) override;
  // The same, read from a file first (bounded).
  bool DescribeFile(const std::string& path, engine::SoundInfo& out, std::string& error);
  bool DecodeFile(const std::string& path, engine::DecodedSound& out, std::string& error);
};

}  // namespace platform
