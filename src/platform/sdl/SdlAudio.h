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
#include "engine/WorkerPool.h"
#include "platform/sdl/SoundFile.h"
#include "platform/sdl/SoundMixer.h"

namespace platform {

class SdlAudio : public engine::IAudioBackend {
 public:
  static constexpr int kChannels = SoundMixer::kVoices;

  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts the audio driver and the device on this thread; false when no
  // output at all could be opened. Until the device is open, and after a
  // failed open, every Play returns 0.
  bool Open();
  // The same on the worker pool; the device is open from the frame whose
  // start hands over the outcome. Does nothing while open or opening.
  void OpenInBackground();
  // Waits for an open still under way and closes the device.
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
  struct Device;
  // Any thread: the driver up and a device open (maybe the dummy one), or
  // why not.
  static std::unique_ptr<Device> OpenDevice();
  // Main thread: the opened device (in m_opened) starts playing.
  void Adopt();
  std::shared_ptr<const MixSamples> SamplesFor(engine::AudioClip& clip);
  int SlotOf(int voice) const;
  int Claim(int slot);
  SDL_AudioDeviceID id() const;
  SoundMixer& mixer() const;

  bool m_open = false;
  bool m_silent = false;
  std::unique_ptr<Device> m_device;
  std::unique_ptr<Device> m_opened;  // written by the opening task
  SoundFile m_files;
  int m_nextVoice = 1;
  std::array<int, kChannels> m_owner{};  // voice owning each slot, 0 = none
  std::shared_ptr<int> m_life;           // one per opened device
  engine::TaskGroup m_opening;           // last: an open under way ends first
};

}  // namespace platform
