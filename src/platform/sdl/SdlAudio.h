#pragma once
// Desktop sound output on SDL_mixer.
// Supports: 16 mixing channels; one-shots overlapping on free channels;
// looping voices (one channel each); per-voice volume 0..1; Stop and
// IsPlaying per voice; clips decoded on first use (WAV, Ogg Vorbis) and kept
// in the clip; no sound device: falls back to the silent dummy driver with
// one warning. SDL_AUDIODRIVER from the environment is honoured.
#include <SDL_mixer.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

namespace platform {

class SdlAudio : public engine::IAudioBackend {
 public:
  static constexpr int kChannels = 16;

  SdlAudio() = default;
  ~SdlAudio() override { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts the audio subsystem and the mixer; false when no output at all
  // could be opened. Before Open and after a failed one every Play returns 0.
  bool Open();
  void Close();
  bool open() const { return m_open; }
  // True when the real device failed and the silent driver is in use.
  bool silent() const { return m_silent; }

  int Play(const engine::AudioClipPtr& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) override;
  void SetVolume(int voice, float volume) override;
  // On a channel of its own, like a looping voice, the stream's samples
  // mixed in where the channel's own would be (converted when the device
  // runs another format); the channel's volume applies.
  int PlayStream(std::shared_ptr<engine::IAudioStream> stream, float volume) override;

 private:
  Mix_Chunk* ChunkFor(engine::AudioClip& clip);
  int ChannelOf(int voice) const;

  bool m_open = false;
  bool m_silent = false;
  bool m_subsystem = false;
  int m_nextVoice = 1;
  std::array<int, kChannels> m_owner{};   // voice owning each channel, 0 = none
  std::unordered_map<int, int> m_voices;  // voice -> channel
  std::shared_ptr<int> m_life;            // one per opened device
  Mix_Chunk* m_carrier = nullptr;         // looping silence a stream rides on
  std::vector<Uint8> m_carrierBytes;
};

}  // namespace platform
