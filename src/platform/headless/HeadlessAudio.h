#pragma once
// Headless sound output: plays nothing, records every voice with its start,
// volume and length on the engine clock, so "is it still playing" is real.
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace platform {

class HeadlessAudio : public engine::IAudioBackend {
 public:
  struct Voice {
    int id = 0;
    std::string clip;
    double start = 0;
    double length = 0;
    float volume = 0;
    bool loop = false;
    bool stopped = false;
  };
  int Play(const engine::AudioClipPtr& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) override;
  void SetVolume(int voice, float volume) override;
  // Recorded as a looping voice named "stream".
  int PlayStream(std::shared_ptr<engine::IAudioStream> stream, float volume) override;

  const std::vector<Voice>& voices() const { return m_voices; }
  size_t CountPlayed(const std::string& clip) const;
  void Clear() { m_voices.clear(); }

 private:
  Voice* Find(int id);
  std::vector<Voice> m_voices;
  int m_next = 1;
};

}  // namespace platform
