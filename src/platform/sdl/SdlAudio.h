#pragma once
// Desktop sound output: an SDL audio device and a mixer of our own.
// Supports: 16 voices; one-shots overlapping on free voices; looping voices
// (one voice each); per-voice volume 0..1 (linear); Stop and IsPlaying per
// voice; clips decoded on first use (WAV, Ogg Vorbis), converted once to the
// device's format and kept in the clip; a stream (a video's sound) on a
// voice of its own; no sound device: falls back to the silent dummy driver
// with one warning. SDL_AUDIODRIVER from the environment is honoured.
#include <SDL.h>

#include <array>
#include <memory>

#include "engine/Audio.h"
#include "platform/sdl/SoundMixer.h"

namespace platform {

class SdlAudio : public engine::IAudioBackend {
 public:
  static constexpr int kChannels = SoundMixer::kVoices;

  SdlAudio() = default;
  ~SdlAudio() override { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts the audio subsystem and the device; false when no output at all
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
  // On a voice of its own, like a looping voice, the stream's samples
  // (converted when the device runs another format); its volume applies.
  int PlayStream(std::shared_ptr<engine::IAudioStream> stream, float volume) override;

 private:
  bool OpenDevice(std::string& why);
  std::shared_ptr<const MixSamples> SamplesFor(engine::AudioClip& clip);
  int SlotOf(int voice) const;
  int Claim(int slot);
  static void SDLCALL Callback(void* user, Uint8* stream, int len);

  bool m_open = false;
  bool m_silent = false;
  SDL_AudioDeviceID m_device = 0;
  std::unique_ptr<SoundMixer> m_mixer;
  int m_nextVoice = 1;
  std::array<int, kChannels> m_owner{};  // voice owning each slot, 0 = none
  std::shared_ptr<int> m_life;           // one per opened device
};

}  // namespace platform
