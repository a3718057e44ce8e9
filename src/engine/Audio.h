#pragma once
#include <cstdint>
#include <memory>
#include <string>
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

struct SoundInfo {
  double length = 0;  // seconds
  int frequency = 0;
  int channels = 0;
};

struct DecodedSound {
  std::vector<int16_t> samples;  // interleaved, native byte order
  int frequency = 0;
  int channels = 0;
  size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// Reads the sound files the game ships (the platform's own codecs): the
// resources ask it for a clip's length, the sound output for its samples.
class ISoundDecoder {
 public:
  virtual ~ISoundDecoder() = default;
  // False, with `error` set, when `bytes` hold no sound the game can play.
  virtual bool Describe(const std::string& bytes, SoundInfo& out, std::string& error) = 0;
  virtual bool Decode(const std::string& bytes, DecodedSound& out, std::string& error) = 0;
};

class Audio {
 public:
  static void SetBackend(IAudioBackend* backend) { s_backend = backend; }
  static IAudioBackend* backend() { return s_backend; }
  // Without one, clips load with no length and nothing decodes them.
  static void SetDecoder(ISoundDecoder* decoder) { s_decoder = decoder; }
  static ISoundDecoder* decoder() { return s_decoder; }

 private:
  static inline IAudioBackend* s_backend = nullptr;
  static inline ISoundDecoder* s_decoder = nullptr;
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
