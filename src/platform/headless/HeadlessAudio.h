#pragma once
// Headless sound output: plays nothing, records each voice with its start,
// volume and length on the engine clock, so "is it still playing" is real.
// A long run keeps the last voices only (those that ended go first once
// there are many) and counts every clip played.
#include <map>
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

  // Voices kept before those that ended are let go.
  static constexpr size_t kKept = 256;

  const std::vector<Voice>& voices() const { return m_voices; }
  size_t CountPlayed(const std::string& clip) const;
  void Clear() {
    m_voices.clear();
    m_played.clear();
  }

 private:
  Voice* Find(int id);
  bool Playing(const Voice& v) const;
  void Keep(Voice v);
  std::vector<Voice> m_voices;
  std::map<std::string, size_t> m_played;
  int m_next = 1;
};

}  // namespace platform
