#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {

// Sound made while it plays (a video's track), pulled by the sound output
// from its own thread: 16-bit interleaved stereo at kRate.
class IAudioStream {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  virtual ~IAudioStream() = default;
  // Sound thread: fills `frames` frames, silence where nothing is ready.
  virtual void Read(int16_t* out, int frames) = 0;
};

// What the machine's sound output must do for the game.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  // Starts a voice; returns its id (0 when nothing could play).
  virtual int Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Starts a voice that plays a stream until stopped; 0 when it cannot.
  virtual int PlayStream(std::shared_ptr<IAudioStream> stream, float volume) {
    (void)stream;
    (void)volume;
    return 0;
  }
};

class Audio {
 public:
  static void SetBackend(IAudioBackend* backend) { s_backend = backend; }
  static IAudioBackend* backend() { return s_backend; }

 private:
  static inline IAudioBackend* s_backend = nullptr;
};

// A sound source on an object: one-shots overlap; Play() restarts the main
// voice; volume and mute apply to every voice it started.
class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool loop = false;

  float volume() const { return m_volume; }
  bool mute() const { return m_mute; }
  void SetVolume(float v);
  void SetMute(bool m);

  void Play();
  void PlayOneShot(const AudioClipPtr& c);
  // A stream alongside the other voices, under this source's volume and
  // mute; returns its voice for StopVoice (0 when nothing plays).
  int PlayStream(std::shared_ptr<IAudioStream> stream);
  void StopVoice(int voice);
  void Stop();
  bool isPlaying();

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  float effective() const { return m_mute ? 0.0f : m_volume; }
  void Prune();
  float m_volume = 1;
  bool m_mute = false;
  int m_main = 0;
  std::vector<int> m_oneShots;
  std::vector<int> m_streams;
};

}  // namespace engine
