#pragma once
// The mixing behind SdlAudio, with no device of its own, so tests can drive
// it on a plain buffer: voices of 16-bit samples already in the output's
// format, and streams converted as they are read, summed in 32 bits and
// clamped to 16. The device's callback only calls Mix; every other call is
// made with the device locked (or with no device at all). Nothing is
// allocated or freed inside Mix: what a voice lets go of is handed back to
// the caller to free once the lock is released.
#include <SDL_audio.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Resources.h"

namespace platform {

// Interleaved signed 16-bit samples in native byte order.
struct MixFormat {
  int rate = engine::IAudioStream::kRate;
  int channels = engine::IAudioStream::kChannels;
};

// A clip's samples in the output's format.
struct MixSamples {
  std::vector<int16_t> data;
  size_t frames = 0;
};

// Converts decoded samples once to `to`; false, with `error`, when SDL
// cannot convert them or the result would be past the decode bounds.
bool ConvertSamples(const engine::DecodedSound& in, MixFormat to, MixSamples& out, std::string& error);

class SoundMixer {
 public:
  static constexpr int kVoices = 16;

  // A stream with what converting it needs, made outside the device lock.
  class Feed {
   public:
    std::shared_ptr<engine::IAudioStream> stream;
    SDL_AudioStream* convert = nullptr;  // the output runs another format
    std::vector<int16_t> block;          // stream frames before conversion
    Feed() = default;
    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;
    ~Feed();
  };
  // Null, with `error`, when the stream cannot be converted to `format`.
  static std::unique_ptr<Feed> MakeFeed(std::shared_ptr<engine::IAudioStream> stream, MixFormat format,
                                        std::string& error);

  // What a voice held before it was stopped or reused.
  struct Leftover {
    std::shared_ptr<const MixSamples> samples;
    std::unique_ptr<Feed> feed;
  };

  // `maxFrames`: the most frames mixed in one pass (the device's buffer);
  // bigger requests are mixed in parts.
  SoundMixer(MixFormat format, int maxFrames);
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;
  const MixFormat& format() const { return m_format; }

  // The first voice not playing, -1 when all are.
  int FreeVoice() const;
  // Empty samples do not start; the voice stays free.
  Leftover Start(int voice, std::shared_ptr<const MixSamples> samples, float volume, bool loop);
  Leftover StartStream(int voice, std::unique_ptr<Feed> feed, float volume);
  Leftover Stop(int voice);
  // Every voice stopped; what they held goes to `out`.
  void StopAll(std::array<Leftover, kVoices>& out);
  bool Playing(int voice) const;
  void SetVolume(int voice, float volume);

  // Sound thread: fills `frames` frames of the output.
  void Mix(int16_t* out, int frames);

 private:
  struct Voice {
    bool playing = false;
    bool loop = false;
    int32_t gain = 0;  // volume in 1/4096
    std::shared_ptr<const MixSamples> samples;
    size_t pos = 0;  // in frames
    std::unique_ptr<Feed> feed;
  };
  void MixPart(int frames);
  void FillFromFeed(Feed& feed, int frames);
  static Leftover Take(Voice& v);

  MixFormat m_format;
  int m_maxFrames;
  std::array<Voice, kVoices> m_voices;
  std::vector<int32_t> m_sum;
  std::vector<int16_t> m_read;  // one stream's samples for this pass
};

}  // namespace platform
